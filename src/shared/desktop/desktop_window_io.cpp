/*
 * Holds two pieces of process-wide state, the window and the action to run before it closes,
 * behind function-local statics that are created on first use. Nothing here closes the window: the
 * caller awaits the action, then does that itself.
 */
#include "shared/desktop/desktop_window_io.h"

#include "utils/async.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace lectorio {

namespace {

// Becomes null when the widget is destroyed, so a later focus request does nothing.
QPointer<QWidget> &desktopWindow()
{
    static QPointer<QWidget> window;
    return window;
}

DesktopCloseAction &closeAction()
{
    static DesktopCloseAction action;
    return action;
}

} // namespace

void registerDesktopWindow(QWidget *window) { desktopWindow() = window; }

void focusDesktopWindow()
{
    QWidget *window = desktopWindow();
    if (!window)
        return;
    // showNormal also ends a maximised or full-screen state, so a window already in view is only
    // raised.
    if (!window->isVisible() || window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void setDesktopCloseInterceptor(DesktopCloseAction action) { closeAction() = std::move(action); }

bool hasDesktopCloseInterceptor() { return static_cast<bool>(closeAction()); }

QCoro::Task<> runDesktopCloseInterceptor()
{
    // A copy: the action may remove or replace the hook while it runs.
    const DesktopCloseAction action = closeAction();
    if (!action)
        co_return;
    try {
        co_await action();
    } catch (...) {
        qWarning().noquote() << "[window] close action failed: " + describeException(std::current_exception());
    }
}

} // namespace lectorio
