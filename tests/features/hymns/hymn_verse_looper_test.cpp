/*
 * Checks how a single recording is replayed once per verse, with no real clock or player. A plan
 * is derived from a score map and the file's length, the looper arms a timer for the end of each
 * pass, and a jump seeks back to the start. HymnVersePasses turns the position in the file into a
 * position over all verses. The looper needs both a duration and a map before it can loop, and the
 * tests supply them in either order.
 */
#include "services/hymns/playback/hymn_verse_looper.h"
#include "services/hymns/playback/hymn_verse_plan.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// A loop timer that fires only when the test says so.
class ManualLoopTimer final : public HymnLoopTimer {
public:
    // Empty means no timer is armed, which the tests read as "no jump is due".
    std::optional<qint64> pendingWait;
    std::function<void()> pendingFire;

    void start(qint64 waitMs, std::function<void()> fire) override
    {
        // A new start replaces the earlier wait and callback, so at most one is pending.
        pendingWait = waitMs;
        pendingFire = std::move(fire);
    }
    void cancel() override
    {
        pendingWait.reset();
        pendingFire = {};
    }
    void fire()
    {
        // Both fields are emptied before the callback runs, because the callback may call start()
        // again and clearing afterwards would wipe out the new wait.
        auto fn = std::exchange(pendingFire, {});
        pendingWait.reset();
        if (fn)
            fn();
    }
};

// A looper over a simulated file: seeks and plays are recorded.
struct LooperRig {
    // Points into a timer handed over to the looper, so it is usable only as long as the looper
    // keeps it.
    ManualLoopTimer *timer = nullptr;
    QList<qint64> seeks;
    int plays = 0;
    int jumps = 0;
    std::unique_ptr<HymnVerseLooper> looper;

    LooperRig()
    {
        auto owned = std::make_unique<ManualLoopTimer>();
        timer = owned.get();
        HymnVerseLooper::Actions actions;
        // The actions capture this, so a rig must stay at the address where it was built.
        actions.seek = [this](qint64 ms) { return recordLooperSeek(this, ms); };
        actions.play = [this] { ++plays; };
        actions.onJump = [this] { ++jumps; };
        actions.onChange = [] {};
        looper = std::make_unique<HymnVerseLooper>(std::move(actions), std::move(owned));
    }

    // A static function and not a coroutine lambda: its parameters are copied into the coroutine
    // frame, while captures would stay behind in the closure. It never suspends, and QCoro tasks
    // start at once, so the seek is recorded before the call returns.
    static QCoro::Task<> recordLooperSeek(LooperRig *rig, qint64 ms)
    {
        rig->seeks.append(ms);
        co_return;
    }
};

// A score map timed for a recording of `fileMs` whose score has `verses` verses.
HymnScoreMap timedMap(int verses, qint64 fileMs, std::optional<qint64> loopMs)
{
    HymnScoreMap map;
    map.declaredVerseCount = verses;
    map.declaredAudioPasses = 1;
    map.passMs = fileMs;
    map.timedFor = {fileMs};
    map.loopMs = loopMs;
    return map;
}

} // namespace

class HymnVerseLooperTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loopsAtThePassLengthAndCompletesAfterTheLastVerse()
    {
        LooperRig rig;
        rig.looper->onDuration(60'000, 0);
        rig.looper->setMap(timedMap(3, 60'000, 50'000), 0);
        // Two passes stop at the loop point and the last plays the whole file: 2 × 50 s + 60 s =
        // 160 s.
        QCOMPARE(rig.looper->passes().duration(60'000), 160'000);
        rig.looper->onPlaying(true, 0);
        QCOMPARE(rig.timer->pendingWait, 50'000);

        rig.timer->fire(); // end of pass 1
        QCOMPARE(rig.jumps, 1);
        QCOMPARE(rig.seeks, QList<qint64>{0});
        QCOMPARE(rig.looper->passes().verse(), 2);
        QVERIFY(rig.looper->onPosition(100));
        // An accepted position re-arms the timer with what is left of the pass: 50,000 − 100.
        QCOMPARE(rig.timer->pendingWait, 49'900);

        rig.timer->fire(); // end of pass 2
        QCOMPARE(rig.jumps, 2);
        QVERIFY(rig.looper->onPosition(0));
        QVERIFY(!rig.timer->pendingWait); // the last verse runs to the end of the file
        // Two finished passes of 50 s plus 55 s into the third.
        QCOMPARE(rig.looper->passes().position(55'000, 60'000), 155'000);

        QVERIFY(!rig.looper->onCompleted()); // the store counts this one
        QCOMPARE(rig.looper->passes().verse(), 1);
        // A timed jump only seeks, since the file is still running. play() is needed only after
        // the file has ended.
        QCOMPARE(rig.plays, 0);
    }

    void withoutAPassLengthEachVerseEndsWithTheFile()
    {
        LooperRig rig;
        rig.looper->setMap(timedMap(3, 60'000, std::nullopt), 0);
        rig.looper->onDuration(60'000, 0); // the map came first: same plan
        rig.looper->onPlaying(true, 0);
        // Without a loop point each verse takes the whole file: 3 × 60 s.
        QCOMPARE(rig.looper->passes().duration(60'000), 180'000);
        QVERIFY(!rig.timer->pendingWait);
        // True means the looper has started another verse itself. After the third verse it returns
        // false and the completion is left to the caller.
        QVERIFY(rig.looper->onCompleted());
        QVERIFY(rig.looper->onPosition(0));
        QVERIFY(rig.looper->onCompleted());
        QCOMPARE(rig.plays, 2);
        QCOMPARE(rig.seeks, (QList<qint64>{0, 0}));
        QVERIFY(rig.looper->onPosition(0));
        QVERIFY(!rig.looper->onCompleted());
    }

    void seekLandsInThePassOfTheTarget_data()
    {
        QTest::addColumn<qint64>("target");
        QTest::addColumn<int>("verse");
        QTest::addColumn<qint64>("inFile");
        // 125 s holds two full passes of 50 s, which leaves 25 s in verse 3.
        QTest::newRow("125 s") << qint64(125'000) << 3 << qint64(25'000);
        // Dividing by 50 s would give a fourth pass. The target stays in the third, so 170 − 100
        // leaves 70 s, and locate does not cut that to the 60 s file.
        QTest::newRow("170 s, clamped to the last pass") << qint64(170'000) << 3 << qint64(70'000);
        QTest::newRow("start") << qint64(0) << 1 << qint64(0);
        QTest::newRow("60 s") << qint64(60'000) << 2 << qint64(10'000);
    }

    void seekLandsInThePassOfTheTarget()
    {
        QFETCH(qint64, target);
        QFETCH(int, verse);
        QFETCH(qint64, inFile);
        LooperRig rig;
        rig.looper->onDuration(60'000, 0);
        rig.looper->setMap(timedMap(3, 60'000, 50'000), 0);
        QCOMPARE(rig.looper->locate(target), inFile);
        QCOMPARE(rig.looper->passes().verse(), verse);
    }

    void stalePositionsAfterAJumpAreDropped()
    {
        LooperRig rig;
        rig.looper->onDuration(60'000, 0);
        rig.looper->setMap(timedMap(3, 60'000, 50'000), 0);
        rig.looper->onPlaying(true, 49'000);
        rig.timer->fire();
        // After the jump the player may still report places near the old loop point. Taking them
        // as real would put the position near the end of verse 2.
        QVERIFY(!rig.looper->onPosition(49'800));
        QVERIFY(!rig.looper->onPosition(49'900));
        QVERIFY(rig.looper->onPosition(300));
        QVERIFY(rig.looper->onPosition(49'000)); // no longer just after a jump

        // Goes back to the first pass, so the second half starts from the same place as the first.
        rig.looper->locate(0);
        rig.looper->onPlaying(true, 49'000);
        rig.timer->fire();
        // The dropping is limited to eight reports, so a player that really stands there is not
        // ignored for good.
        for (int i = 0; i < 8; ++i)
            QVERIFY(!rig.looper->onPosition(49'500));
        QVERIFY(rig.looper->onPosition(49'500)); // the ninth stale one
    }

    void pausingCancelsTheTimer()
    {
        LooperRig rig;
        rig.looper->onDuration(60'000, 0);
        rig.looper->setMap(timedMap(3, 60'000, 50'000), 0);
        rig.looper->onPlaying(true, 10'000);
        QCOMPARE(rig.timer->pendingWait, 40'000);
        // A paused file does not move, so an armed timer would jump too early. Resuming computes
        // the wait afresh from the position: 50 − 20 = 30 s.
        rig.looper->onPlaying(false, 20'000);
        QVERIFY(!rig.timer->pendingWait);
        rig.looper->onPlaying(true, 20'000);
        QCOMPARE(rig.timer->pendingWait, 30'000);
    }

    void aMapForAnotherRecordingLeavesLoopingOff()
    {
        LooperRig rig;
        // 90 s is far from the 60 s the map was timed for, so no plan is made. locate then gives
        // nullopt and completion is not handled here.
        rig.looper->onDuration(90'000, 0);
        rig.looper->setMap(timedMap(3, 60'000, 50'000), 0);
        QVERIFY(!rig.looper->passes().plan());
        QVERIFY(!rig.looper->onCompleted());
        QCOMPARE(rig.looper->locate(10'000), std::nullopt);
    }

    void cumulativeFiguresOfFourVerses()
    {
        HymnVersePasses passes;
        passes.adopt(HymnVersePlan{4, 160'000});
        const qint64 file = 190'000; // 3:10, looping at 2:40
        // 3 × 160 s + 190 s = 670 s.
        QCOMPARE(passes.duration(file), 670'000); // 11:10
        QVERIFY(passes.advance());
        // One finished pass of 160 s plus 60 s.
        QCOMPARE(passes.position(60'000, file), 220'000); // 3:40
        QCOMPARE(passes.verse(), 2);
        QCOMPARE(passes.verses(), 4);
        QCOMPARE(passes.position(170'000, file), 320'000); // past the loop point counts as the loop point
        passes.advance();
        passes.advance();
        // 3 × 160 s + 170 s. The last verse has no loop point to stop at.
        QCOMPARE(passes.position(170'000, file), 650'000); // except in the last verse

        // Without a plan the figures pass through unchanged, as one verse.
        HymnVersePasses none;
        QCOMPARE(none.position(1234, file), 1234);
        QCOMPARE(none.duration(file), file);
        QCOMPARE(none.verse(), 1);
        QCOMPARE(none.verses(), 1);
    }

    void versePlanOf_data()
    {
        QTest::addColumn<qint64>("loopMs");
        QTest::addColumn<int>("audioPasses");
        QTest::addColumn<qint64>("fileMs");
        QTest::addColumn<int>("verses");
        QTest::addColumn<qint64>("loopAt"); // -1: no loop point; verses 0: no plan
        QTest::newRow("loops at 59 s") << qint64(59'000) << 0 << qint64(60'000) << 3 << qint64(59'000);
        // Only 200 ms would remain after the loop point, so it is dropped while the three verses
        // stay. The row above leaves 1,000 ms and keeps it.
        QTest::newRow("too close to the end") << qint64(59'800) << 0 << qint64(60'000) << 3 << qint64(-1);
        // The recording already holds more than one pass, so repeating it is ruled out.
        QTest::newRow("two passes recorded") << qint64(59'000) << 2 << qint64(60'000) << 0 << qint64(-1);
        QTest::newRow("timed within 400 ms") << qint64(0) << 0 << qint64(60'400) << 3 << qint64(-1);
        QTest::newRow("not timed at 401 ms") << qint64(0) << 0 << qint64(60'401) << 0 << qint64(-1);
    }

    void versePlanOf()
    {
        QFETCH(qint64, loopMs);
        QFETCH(int, audioPasses);
        QFETCH(qint64, fileMs);
        QFETCH(int, verses);
        QFETCH(qint64, loopAt);
        HymnScoreMap map;
        map.declaredVerseCount = 3;
        map.durationMs = 35'000;
        map.passMs = 60'000;
        map.timedFor = {60'000};
        // Zero in a row means the field stays unset in the map.
        if (loopMs > 0)
            map.loopMs = loopMs;
        if (audioPasses > 0)
            map.declaredAudioPasses = audioPasses;
        const auto plan = HymnVersePlan::of(map, fileMs);
        // Returns early because plan is empty here and must not be dereferenced below.
        if (verses == 0) {
            QVERIFY(!plan);
            return;
        }
        QVERIFY(plan);
        QCOMPARE(plan->verses, verses);
        QCOMPARE(plan->loopAtMs, loopAt < 0 ? std::nullopt : std::optional<qint64>(loopAt));
    }
};

LECTORIO_TEST(HymnVerseLooperTest)
#include "hymn_verse_looper_test.moc"
