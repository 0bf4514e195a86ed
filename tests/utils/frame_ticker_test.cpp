/*
 * Checks FrameTicker's timing without real frames: useManualTicks hands it a clock that the test
 * advances, and tick stands in for a frame. The callback gets the seconds since start, not since
 * the previous tick, and stays silent while the ticker is stopped.
 */
#include "support/manual_frame_clock.h"
#include "support/test_registry.h"
#include "utils/frame_ticker.h"

#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

class FrameTickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ticksCarryTheTimeSinceTheStart()
    {
        test::ManualFrameClock clock;
        clock.advance(5s); // the clock's own zero is not the ticker's
        QList<double> ticks;
        FrameTicker ticker([&](double elapsed) { ticks.append(elapsed); });
        ticker.useManualTicks(clock.clock());
        ticker.tick();
        QVERIFY(ticks.isEmpty()); // not started
        ticker.start();
        QVERIFY(ticker.isRunning());
        clock.advance(16ms);
        ticker.tick();
        clock.advance(34ms);
        ticker.tick();
        QCOMPARE(ticks.size(), 2);
        QCOMPARE(ticks[0], 0.016);
        // 16 ms + 34 ms = 50 ms, counted from start and not from the tick before.
        QCOMPARE(ticks[1], 0.05);
        // A second start while running keeps the time.
        ticker.start();
        clock.advance(50ms);
        ticker.tick();
        QCOMPARE(ticks.constLast(), 0.1);
    }

    void aStoppedTickerIsSilentUntilStartedAgain()
    {
        test::ManualFrameClock clock;
        QList<double> ticks;
        FrameTicker ticker([&](double elapsed) { ticks.append(elapsed); });
        ticker.useManualTicks(clock.clock());
        ticker.start();
        clock.advance(1s);
        ticker.stop();
        QVERIFY(!ticker.isRunning());
        ticker.tick();
        QVERIFY(ticks.isEmpty());
        // Starting after a stop sets a new zero, so the 1 s spent earlier is gone and the next
        // tick gives 0.02.
        ticker.start();
        clock.advance(20ms);
        ticker.tick();
        QCOMPARE(ticks, QList<double>{0.02});
    }

    void aTickMayStopItsOwnTicker()
    {
        test::ManualFrameClock clock;
        int ticks = 0;
        FrameTicker *held = nullptr;
        FrameTicker ticker([&](double) {
            ++ticks;
            // held is filled in once the ticker exists, before the first tick; the second tick
            // then finds the ticker stopped.
            held->stop();
        });
        held = &ticker;
        ticker.useManualTicks(clock.clock());
        ticker.start();
        ticker.tick();
        ticker.tick();
        QCOMPARE(ticks, 1);
    }
};

LECTORIO_TEST(FrameTickerTest)
#include "frame_ticker_test.moc"
