/*
 * Switches the screen wake lock on, off and on again with no session bus address set, expecting
 * isEnabled() to follow the request and the "unavailable" line to appear once; skips where an
 * address is set.
 */
#include "platform/desktop/screen_wake_lock.h"
#include "support/console_capture.h"
#include "support/queued_work.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class ScreenWakeLockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutASessionBusItSaysUnavailableOnce()
    {
        if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("a session bus is reachable here");
        ConsoleCapture console;
        ScreenWakeLock &lock = ScreenWakeLock::instance();
        lock.setEnabled(true);
        QVERIFY(lock.isEnabled());
        lock.setEnabled(false);
        lock.setEnabled(true);
        // Work queued by either switch-on has to run before the lines are counted.
        drainQueuedWork();
        QCOMPARE(console.linesStartingWith("[wake] screen wake lock unavailable").size(), 1);
        lock.setEnabled(false);
        QVERIFY(!lock.isEnabled());
    }
};

LECTORIO_TEST(ScreenWakeLockTest)
#include "screen_wake_lock_test.moc"
