#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace lectorio {

using DesktopCloseAction = std::function<QCoro::Task<>()>;

// The program's one top-level window, set by the window itself.
void registerDesktopWindow(QWidget *window);
// Shows the window when hidden or minimised, then gives it the focus.
void focusDesktopWindow();

// With an action, closing the window runs it first (its failure ignored) and
// then closes; with none the window closes at once. At most one at a time.
void setDesktopCloseInterceptor(DesktopCloseAction action);
[[nodiscard]] bool hasDesktopCloseInterceptor();
// Runs the hook's action to its end; errors are swallowed.
QCoro::Task<> runDesktopCloseInterceptor();

} // namespace lectorio
