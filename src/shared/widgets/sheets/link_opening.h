#pragma once

#include <QString>

class QWidget;

namespace lectorio {

// Opens the address with the system's program for it. Where none takes it,
// the address goes to the clipboard and a notice over `context` says so, so
// that a click never ends in nothing.
void openLinkOrSay(QWidget *context, const QString &address);

} // namespace lectorio
