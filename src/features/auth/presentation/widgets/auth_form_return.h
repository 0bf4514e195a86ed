#pragma once

// Return in an auth form, as its default button: each field goes on to the next empty one, and
// with none left empty the form is submitted.

#include <QList>

#include <functional>

class QLineEdit;
class QObject;

namespace lectorio {

void submitOnReturn(QObject &form, const QList<QLineEdit *> &fields, std::function<void()> submit);

} // namespace lectorio
