#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleJsonService;

// Puts "\"<verse>\" - <reference>" on the clipboard and says "Copied …", or
// "Couldn't copy …" when the verse has no text; nothing once the page is gone.
QCoro::Task<> copyBiblePassage(QPointer<QWidget> context, BibleJsonService &bible, QString bookName, QString bookId,
                               int chapter, QString translationId, int verse);

} // namespace lectorio
