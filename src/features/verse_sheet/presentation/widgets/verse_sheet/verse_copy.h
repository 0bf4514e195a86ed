#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Puts "\"<verse>\" - <reference>" on the clipboard and says "Copied …", or
// "Couldn't copy …" when the verse has no text; nothing once the page is gone.
QCoro::Task<> copyBiblePassage(QPointer<QWidget> context, QString bookName, QString bookId, int chapter,
                               QString translationId, int verse);

} // namespace lectorio
