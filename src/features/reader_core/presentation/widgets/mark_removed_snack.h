#pragma once

// "Mark removed" with "Dismiss" before it and "Undo" after it, shown until
// one of them is pressed or another snack bar takes its place.

#include <functional>

class QWidget;

namespace lectorio {

class SnackBar;

SnackBar *showMarkRemovedSnack(QWidget *host, std::function<void()> undo);

} // namespace lectorio
