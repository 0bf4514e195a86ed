#pragma once

#include <QObject>
#include <QPointer>

namespace lectorio {

// The application's lifecycle as the root sees it. Minimised or hidden is
// `hidden`; suspended by the system while shown is `inactive`; a plain loss of
// focus keeps `resumed`, since the window is still in front of the user.
enum class AppLifecycleState { resumed, inactive, hidden };

class AppLifecycle final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static AppLifecycle &instance();

    // Follows this top-level window (a QWindow) and the application state.
    void watchWindow(QObject *window);
    [[nodiscard]] AppLifecycleState state() const { return _state; }

Q_SIGNALS:
    void stateChanged(AppLifecycleState state, AppLifecycleState previous);

private:
    AppLifecycle();
    void update();

    QPointer<QObject> _window;
    AppLifecycleState _state = AppLifecycleState::resumed;
};

} // namespace lectorio
