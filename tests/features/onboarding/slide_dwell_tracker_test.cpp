/*
 * Checks how long each named slide or screen is counted as being in view, using a clock the tests
 * move by hand. Entering a key banks the time of the one before it, and leaving or losing the
 * foreground banks the current one. Totals are kept per key in milliseconds and held to a cap, and
 * an optional landing key is never timed. The last test minimises and restores a window to drive
 * the foreground changes.
 */
#include "services/telemetry/slide_dwell_tracker.h"
#include "support/lifecycle_window.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A clock the test moves by hand.
struct ManualClock {
    qint64 now = 1000;
    // The returned function reads now through this, so the clock has to outlive the tracker; the
    // tests declare it first.
    [[nodiscard]] DwellClock clock()
    {
        return [this] { return now; };
    }
};

} // namespace

class SlideDwellTrackerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void capsEachKey()
    {
        ManualClock time;
        // The arguments are the cap per key in milliseconds, the landing key and the clock.
        SlideDwellTracker tracker(300000, QStringLiteral("welcome"), time.clock());
        tracker.enter(QStringLiteral("appearance"));
        time.now += 7 * 60 * 1000;
        // Seven minutes are 420000 ms, so the total is cut to the cap of 300000. Banking returns
        // true because a key was being timed, and the key stays current afterwards.
        QVERIFY(tracker._bank());
        QCOMPARE(tracker.totalsMs().value("appearance"), 300000);
        time.now += 60000;
        // Another 60000 ms on "appearance" are banked here, but the total is already at the cap.
        tracker.enter(QStringLiteral("library"));
        QCOMPARE(tracker.totalsMs().value("appearance"), 300000);
        time.now += 1500;
        tracker.leave();
        QCOMPARE(tracker.totalsMs().value("library"), 1500);
        QVERIFY(!tracker.currentKey());
        // Nothing current: nothing to bank, time passing adds nothing.
        time.now += 5000;
        QVERIFY(!tracker._bank());
        QCOMPARE(tracker.totalsMs().value("library"), 1500);

        tracker.enter(QStringLiteral("appearance"));
        // Resetting drops the running visit along with the totals. The 2000 ms that pass before
        // the next enter() must not count, so the final total is 2000 and not 4000.
        tracker.resetAll();
        QVERIFY(tracker.totalsMs().isEmpty());
        QVERIFY(!tracker.isTiming());
        time.now += 2000;
        tracker.enter(QStringLiteral("appearance"));
        time.now += 2000;
        tracker.leave();
        QCOMPARE(tracker.totalsMs().value("appearance"), 2000);
    }

    void landingKeyIsShownUntimed()
    {
        ManualClock time;
        SlideDwellTracker onboarding(300000, QStringLiteral("welcome"), time.clock());
        onboarding.enter(QStringLiteral("appearance"));
        time.now += 400;
        // Entering the landing key still ends the visit before it, banking 400 ms, but leaves no
        // current key.
        onboarding.enter(QStringLiteral("welcome"));
        QVERIFY(!onboarding.currentKey());
        QVERIFY(!onboarding.isTiming());
        time.now += 9000;
        // The 9000 ms on the landing key are gone, and "library" has no entry because no time has
        // passed on it yet.
        onboarding.enter(QStringLiteral("library"));
        QCOMPARE(onboarding.totalsMs(), (QMap<QString, qint64>{{"appearance", 400}}));

        // Without a landing key, "welcome" is timed like any other.
        SlideDwellTracker screens(14400000, std::nullopt, time.clock());
        screens.enter(QStringLiteral("welcome"));
        time.now += 700;
        screens.leave();
        QCOMPARE(screens.totalsMs().value("welcome"), 700);
    }

    void leavingTheForegroundBanksAndReturningRestartsFromZero()
    {
        LifecycleWindow window;
        QVERIFY(window.open());

        ManualClock time;
        SlideDwellTracker tracker(14400000, std::nullopt, time.clock());
        int banked = 0;
        // Counts the notices sent when leaving the foreground banks time.
        tracker.onBanked = [&banked] { ++banked; };
        tracker.enter(QStringLiteral("bible"));
        time.now += 4000;

        QVERIFY(window.minimise());
        QCOMPARE(banked, 1);
        QCOMPARE(tracker.totalsMs().value("bible"), 4000);
        QVERIFY(!tracker.isTiming());
        // Time away is never counted.
        time.now += 60000;

        // The same key resumes without another enter(), with its start set to now: 4000 + 250 =
        // 4250, and the minute away is left out.
        QVERIFY(window.restore());
        QVERIFY(tracker.isTiming());
        time.now += 250;
        tracker.leave();
        QCOMPARE(tracker.totalsMs().value("bible"), 4250);

        // Nothing timed: leaving banks nothing and tells no one.
        QVERIFY(window.minimise());
        // Still 1, so the plain leave() above banked its 250 ms without a notice as well.
        QCOMPARE(banked, 1);
        QVERIFY(window.restore());
    }
};

LECTORIO_TEST(SlideDwellTrackerTest)
#include "slide_dwell_tracker_test.moc"
