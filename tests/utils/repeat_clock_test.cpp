#include "support/manual_animation_clock.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"
#include "utils/repeat_clock.h"

#include <QAbstractAnimation>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// Qt's animation clock, watched: it runs only while some Qt animation does.
class WatchedQtClock final : public QAnimationDriver {
public:
    WatchedQtClock() { install(); }
    ~WatchedQtClock() override { uninstall(); }
};

} // namespace

class RepeatClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A loop playing while the user does nothing wakes the program only for
    // its own frames: Qt's 60 Hz clock stays stopped until a run toward a target starts.
    void aRepeatAloneLeavesQtsClockStopped()
    {
        WatchedQtClock qtClock;
        AnimationController loop(1000ms, nullptr);
        loop.repeat();
        QCoreApplication::processEvents();
        QVERIFY(loop.isRepeating());
        QVERIFY(RepeatClock::instance().isRunning());
        QVERIFY(!qtClock.isRunning());

        AnimationController run(1000ms, nullptr);
        run.forward();
        QTRY_VERIFY(qtClock.isRunning());
        run.stop();
        loop.stop();
        QVERIFY(!RepeatClock::instance().isRunning());
    }

    // Every repeat shows its frame at the same wake, on the clock's time.
    void repeatsShareEachFrame()
    {
        test::ManualAnimationClock clock;
        AnimationController slow(1000ms, nullptr);
        AnimationController fast(500ms, nullptr);
        QList<RepeatClock::Time> slowAt;
        QList<RepeatClock::Time> fastAt;
        connect(&slow, &AnimationController::valueChanged, this, [&] { slowAt.append(RepeatClock::instance().now()); });
        connect(&fast, &AnimationController::valueChanged, this, [&] { fastAt.append(RepeatClock::instance().now()); });
        slow.repeat();
        fast.repeat();
        for (int frame = 0; frame < 6; ++frame)
            clock.advance(RepeatClock::frameInterval);
        QCOMPARE(slowAt.size(), 6);
        QCOMPARE(fastAt, slowAt);
        QCOMPARE(slow.value(), 0.198);
        QCOMPARE(fast.value(), 0.396);
    }

    // A frame may stop or destroy other repeats, or start one: none is shown
    // after it is gone, and one started joins at the next frame.
    void aFrameMayEndOrStartRepeats()
    {
        test::ManualAnimationClock clock;
        auto first = std::make_unique<AnimationController>(1000ms, nullptr);
        auto doomed = std::make_unique<AnimationController>(1000ms, nullptr);
        AnimationController stopped(1000ms, nullptr);
        AnimationController late(1000ms, nullptr);
        int doomedFrames = 0;
        connect(doomed.get(), &AnimationController::valueChanged, this, [&] { ++doomedFrames; });
        connect(first.get(), &AnimationController::valueChanged, this, [&] {
            doomed.reset();
            stopped.stop();
            if (!late.isRepeating())
                late.repeat();
        });
        first->repeat();
        doomed->repeat();
        stopped.repeat();
        clock.advance(RepeatClock::frameInterval);
        QCOMPARE(doomedFrames, 0);
        QCOMPARE(stopped.value(), 0.0);
        QVERIFY(late.isRepeating());
        QCOMPARE(late.value(), 0.0);
        clock.advance(RepeatClock::frameInterval);
        QCOMPARE(late.value(), 0.033);
    }

    // Handed from the wall clock to a test's hand and back, the time goes on
    // from where it stood: a repeat jumps neither way.
    void theTimeGoesOnAcrossHands()
    {
        AnimationController loop(100000ms, nullptr);
        loop.repeat();
        RepeatClock::Time handedBack{};
        {
            test::ManualAnimationClock clock;
            clock.advance(1000ms);
            QVERIFY2(std::abs(loop.value() - 0.01) < 0.001, qPrintable(QString::number(loop.value())));
            handedBack = RepeatClock::instance().now();
        }
        const RepeatClock::Time now = RepeatClock::instance().now();
        QVERIFY(now >= handedBack && now - handedBack < 100ms);
    }
};

LECTORIO_TEST(RepeatClockTest)
#include "repeat_clock_test.moc"
