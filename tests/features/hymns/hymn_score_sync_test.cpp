// Score following of the app-wide player on an injected clock: the cursor
// glides between the player's reports for at most 450 ms, only the latest
// score request counts, verses come from the recording's passes or from the
// verse looper, and full screen is applied once and undone with its host.

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "features/hymns/application/hymn_score_map_loader.h"
#include "features/hymns/application/hymn_score_sync.h"
#include "features/hymns/presentation/widgets/hymn_sheet_fullscreen.h"
#include "support/fake_audio_queue_player.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The first marker takes the verse count. The second stands behind the last array, so text put
// there must begin with a comma to keep the JSON valid.
const QString kSyncMap = QStringLiteral(
    R"({"format": "hymn-scoremap-v1", "w": 1000, "h": 500, "verseCount": %1,
        "systems": [{"y": 0, "h": 400}], "cursor": [{"f": 0, "x": 10, "sys": 0}, {"f": 0.5, "x": 200, "sys": 0}]%2})");

// The markers are filled one after the other, lowest number first, so the verse count must come
// before the extra members.
HymnScore syncScore(int verses, const QString &extra = {})
{
    HymnScore score;
    score.svg = QStringLiteral("<svg/>");
    score.map = _parseScoreMap(kSyncMap.arg(verses).arg(extra));
    return score;
}

// The track's id carries a suffix that the hymn id does not have, so the two cannot be mixed up
// unnoticed.
HymnTrack syncTrack(const QString &hymnId)
{
    HymnTrack track;
    track.id = hymnId + QStringLiteral("#piano");
    track.hymnId = hymnId;
    track.kind = QStringLiteral("hymn");
    track.title = hymnId;
    track.audioUri = QStringLiteral("file:///hymns/") + hymnId + QStringLiteral(".mp3");
    return track;
}

// A score load that waits until the test opens it.
class SyncGate final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // A coroutine waiting on this signal goes on when the test emits it, which lets the test
    // decide the order in which loads finish.
    void opened();
};

// Holds what a sync needs from outside. The preferences are declared first and so destroyed last,
// after the player that uses their store.
struct SyncRig {
    TempPreferences prefs;
    FakeAudioQueuePlayer *audio;
    std::unique_ptr<HymnAudioPlaybackStore> player;
    qint64 now = 1'000;

    SyncRig()
    {
        auto fake = std::make_unique<FakeAudioQueuePlayer>();
        // The plain pointer must be taken before the fake is moved into the store. From then on
        // the store owns it, and the pointer is good for as long as the player lives.
        audio = fake.get();
        player = std::make_unique<HymnAudioPlaybackStore>(std::move(fake), &prefs.store(), QDir::tempPath());
    }
    HymnScoreSync::Clock clock()
    {
        // The returned clock reads the rig's own field through this, so the rig has to outlive the
        // sync. The tests declare it first for that reason.
        return [this] { return now; };
    }
};

} // namespace

class HymnScoreSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCursorGlidesAtMost450MsPastAReport()
    {
        SyncRig rig;
        HymnScoreSync sync(*rig.player, [](QString) -> QCoro::Task<HymnScore> { co_return syncScore(1); },
                           rig.clock());
        // The first report, 0 before anything plays, is recorded.
        QCOMPARE(sync.lastPositionMs(), 0);
        QVERIFY(!sync.isTicking());
        QVERIFY(runToEnd(rig.player->playTrack(syncTrack(QStringLiteral("glide")))));
        QTRY_VERIFY(sync.score().map);
        rig.audio->emitDuration(120'000);
        rig.audio->emitPosition(30'000);
        QTRY_VERIFY(rig.player->isPlaying());
        QVERIFY(sync.isTicking());
        // No time has passed on the clock since the report, so the position is the reported one.
        QCOMPARE(sync._positionNowMs(), 30'000);
        rig.now += 200;
        // While playing, the time since the report is added: 30,000 + 200.
        QCOMPARE(sync._positionNowMs(), 30'200);
        rig.now += 800;
        // A full 1,000 ms have now passed, but only 450 of them are added.
        QCOMPARE(sync._positionNowMs(), 30'450);
        sync._applyPosition();
        const double ahead = sync.cursor()->value();
        // Puts the clock back to 200 ms after the report. The cursor is worked out anew from the
        // report and the clock, so it moves back too instead of keeping the furthest place
        // reached.
        rig.now -= 800;
        sync._applyPosition();
        QVERIFY(sync.cursor()->value() < ahead);

        runToEnd(rig.player->togglePlayPause());
        QTRY_VERIFY(!rig.player->isPlaying());
        QVERIFY(!sync.isTicking());
        // Once paused nothing is added, so the position falls back to the last report.
        QCOMPARE(sync._positionNowMs(), 30'000);
        // A negative report counts as the start.
        rig.audio->emitPosition(-1);
        QCOMPARE(sync._positionNowMs(), 0);

        // An unknown length keeps the cursor at the start.
        rig.audio->emitPosition(30'000);
        rig.audio->emitDuration(0);
        QCOMPARE(sync.cursor()->value(), 0.0);
    }

    void theFractionTellsOnlyOfANewValue()
    {
        SyncRig rig;
        HymnScoreSync sync(*rig.player, [](QString) -> QCoro::Task<HymnScore> { co_return syncScore(1); },
                           rig.clock());
        QVERIFY(runToEnd(rig.player->playTrack(syncTrack(QStringLiteral("quiet")))));
        QTRY_VERIFY(sync.score().map);
        rig.audio->emitDuration(100'000);
        rig.audio->emitPosition(40'000);
        int told = 0;
        connect(sync.cursor(), &HymnScoreFraction::changed, this, [&told] { ++told; });
        runToEnd(rig.player->togglePlayPause());
        QTRY_VERIFY(!rig.player->isPlaying());
        // Pausing can itself move the cursor, as the added time drops out, so the count starts
        // again here. After that, report and clock stand still, and applying the position twice
        // gives the same value and no signal.
        told = 0;
        sync._applyPosition();
        sync._applyPosition();
        QCOMPARE(told, 0);
    }

    void onlyTheLatestScoreRequestCounts()
    {
        SyncRig rig;
        QMap<QString, std::shared_ptr<SyncGate>> gates;
        // The map of gates is used only before the wait. Afterwards the coroutine needs just the
        // hymn id and its gate, which live in its own frame.
        const auto gatedLoader = [&gates](QString hymnId) -> QCoro::Task<HymnScore> {
            auto gate = std::make_shared<SyncGate>();
            gates.insert(hymnId, gate);
            auto waiting = qCoro(gate.get(), &SyncGate::opened);
            co_await std::move(waiting);
            // Different verse counts, 4 and 2, show later whose score was kept.
            co_return syncScore(hymnId == QStringLiteral("first") ? 4 : 2);
        };
        HymnScoreSync sync(*rig.player, gatedLoader, rig.clock());
        // Both loads are under way at once and must have stored their gates by the time these are
        // looked up, since a missing one would be a null pointer.
        startDetached(sync.fetchScore(QStringLiteral("first")));
        startDetached(sync.fetchScore(QStringLiteral("second")));
        QVERIFY(sync.loading());
        // The older load finishes first. Its score is dropped and loading stays true, because the
        // newer request is still waiting.
        Q_EMIT gates.value(QStringLiteral("first"))->opened();
        QVERIFY(!sync.score().map);
        QVERIFY(sync.loading());
        Q_EMIT gates.value(QStringLiteral("second"))->opened();
        QTRY_VERIFY(sync.score().map);
        QVERIFY(!sync.loading());
        QCOMPARE(sync.score().map->verseCount(), 2);
        QCOMPARE(sync.fetchedHymnId(), std::optional<QString>(QStringLiteral("second")));
    }

    void versesFollowThePassesOfTheRecording()
    {
        SyncRig rig;
        HymnScoreSync sync(*rig.player,
                           [](QString) -> QCoro::Task<HymnScore> { co_return syncScore(2, QStringLiteral(R"(, "audioPasses": 2)")); },
                           rig.clock());
        QVERIFY(runToEnd(rig.player->playTrack(syncTrack(QStringLiteral("two-passes")))));
        QTRY_VERIFY(sync.score().map);
        // Pausing keeps the position at exactly what is reported, with no added time.
        runToEnd(rig.player->togglePlayPause());
        rig.audio->emitDuration(100'000);
        // Two passes share 100 seconds, 50 each: 20 seconds falls in the first and 70 in the
        // second.
        rig.audio->emitPosition(20'000);
        QCOMPARE(sync.verse(), 1);
        QCOMPARE(sync.verseCount(), 2);
        rig.audio->emitPosition(70'000);
        QCOMPARE(sync.verse(), 2);
        QCOMPARE(sync.verseCount(), 2);
    }

    void aLoopedOneVerseRecordingCountsTheLoopersVerses()
    {
        // One audio pass for three verses means the recording has to be repeated. The length in
        // "timedFor" equals the 60,000 ms reported below.
        const QString looped = QStringLiteral(R"(, "passMs": 58000, "timedFor": [60000], "audioPasses": 1, "loopMs": 59000)");
        // The app-wide player's verse looper reads the same map.
        setHymnScoreMapLoader([looped](QString) -> QCoro::Task<std::optional<HymnScoreMap>> {
            co_return syncScore(3, looped).map;
        });
        SyncRig rig;
        HymnScoreSync sync(*rig.player,
                           [looped](QString) -> QCoro::Task<HymnScore> { co_return syncScore(3, looped); },
                           rig.clock());
        QVERIFY(runToEnd(rig.player->playTrack(syncTrack(QStringLiteral("looped")))));
        rig.audio->emitDuration(60'000);
        // The verse count shows that the looper has taken up the map. It is waited for before the
        // test seeks, as the seeks go beyond the single recording.
        QTRY_COMPARE_WITH_TIMEOUT(rig.player->verses(), 3, 10000);
        QTRY_VERIFY(sync.score().map);
        runToEnd(rig.player->togglePlayPause());
        QList<int> seen;
        for (int verse = 1; verse <= 3; ++verse) {
            // The target counts over all verses, 59,000 ms apart: 10,000, then 69,000, then
            // 128,000.
            runToEnd(rig.player->seek(std::chrono::milliseconds((verse - 1) * 59'000 + 10'000)));
            // The audio reports the same 10,000 each time, so the verse cannot be told from the
            // position and has to come from the player.
            rig.audio->emitPosition(10'000);
            QTRY_COMPARE(rig.player->verse(), verse);
            sync.recomputeCursor();
            seen.append(sync.verse());
            QCOMPARE(sync.verseCount(), 3);
        }
        // The loader is set for the whole process, so it is cleared for the tests that follow.
        setHymnScoreMapLoader({});
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
    }

    void fullScreenAppliesOnceAndGoesWithItsHost()
    {
        QWidget window;
        auto *host = new QWidget(&window);
        int rebuilt = 0;
        auto *fullscreen = new HymnSheetFullscreen(host, [&rebuilt] { ++rebuilt; });
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The counter belongs to the class, not to this object, so it may not start at zero and
        // only the difference is compared.
        const int applied = HymnSheetFullscreen::appliedCountForTesting();
        fullscreen->setFullscreen(true);
        // The repeated call must neither count as another change nor rebuild again.
        fullscreen->setFullscreen(true);
        QCOMPARE(HymnSheetFullscreen::appliedCountForTesting(), applied + 1);
        QCOMPARE(rebuilt, 1);
        QVERIFY(HymnSheetFullscreen::phoneLandscapeUnlocked());
        QVERIFY(window.isFullScreen());
        // Deleting the host while full screen is on must undo both the window state and the
        // landscape unlock. The callback is not run for this, so the rebuild count stays at 1.
        delete host;
        QVERIFY(!HymnSheetFullscreen::phoneLandscapeUnlocked());
        QVERIFY(!window.isFullScreen());
        QCOMPARE(rebuilt, 1);
    }
};

LECTORIO_TEST(HymnScoreSyncTest)
#include "hymn_score_sync_test.moc"
