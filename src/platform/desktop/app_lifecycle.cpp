/*
 * Derives one lifecycle state from the watched window and the application state, and signals when
 * it changes. The Qt signals it listens to all lead to update, which works the state out afresh.
 */
#include "platform/desktop/app_lifecycle.h"

#include <QGuiApplication>
#include <QWindow>

namespace lectorio {

AppLifecycle &AppLifecycle::instance()
{
    static AppLifecycle lifecycle;
    return lifecycle;
}

AppLifecycle::AppLifecycle()
{
    // The instance is made once, so the GUI application must exist before the first call for its
    // state to be followed.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycle::update);
}

void AppLifecycle::watchWindow(QObject *window)
{
    auto *handle = qobject_cast<QWindow *>(window);
    if (!handle || handle == _window)
        return;
    if (_window)
        disconnect(_window, nullptr, this, nullptr);
    _window = handle;
    connect(handle, &QWindow::windowStateChanged, this, &AppLifecycle::update);
    connect(handle, &QWindow::visibleChanged, this, &AppLifecycle::update);
    update();
}

void AppLifecycle::update()
{
    AppLifecycleState next = AppLifecycleState::resumed;
    const auto *handle = qobject_cast<const QWindow *>(_window.data());
    // The window is asked first: minimised gives hidden even while the application is suspended.
    if (handle && (!handle->isVisible() || (handle->windowStates() & Qt::WindowMinimized)))
        next = AppLifecycleState::hidden;
    else if (QGuiApplication::applicationState() & (Qt::ApplicationSuspended | Qt::ApplicationHidden))
        next = AppLifecycleState::inactive;
    if (next == _state)
        return;
    // The new state is stored before the signal, so a slot that calls state() reads the new value.
    const AppLifecycleState previous = _state;
    _state = next;
    Q_EMIT stateChanged(next, previous);
}

} // namespace lectorio
