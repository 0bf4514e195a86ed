#pragma once

// A shown window that the application lifecycle follows, for tests that
// minimise and restore the program.

#include "platform/desktop/app_lifecycle.h"

#include <QTest>
#include <QWidget>

namespace lectorio::test {

class LifecycleWindow {
public:
    // Each true once the lifecycle has reached the state that follows.
    [[nodiscard]] bool open()
    {
        _window.resize(200, 120);
        _window.show();
        if (!QTest::qWaitForWindowExposed(&_window))
            return false;
        AppLifecycle::instance().watchWindow(_window.windowHandle());
        return reach(AppLifecycleState::resumed);
    }
    [[nodiscard]] bool minimise()
    {
        _window.showMinimized();
        return reach(AppLifecycleState::hidden);
    }
    [[nodiscard]] bool restore()
    {
        _window.showNormal();
        return reach(AppLifecycleState::resumed);
    }

private:
    static bool reach(AppLifecycleState state)
    {
        return QTest::qWaitFor([state] { return AppLifecycle::instance().state() == state; });
    }

    QWidget _window;
};

} // namespace lectorio::test
