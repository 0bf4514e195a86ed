/*
 * Tests the playback store against a fake player that records calls, sources and seeks and lets a
 * test send player events by hand. A test plays a track through StoreRig, emits position, index or
 * completion events, and compares the store's state with what the player was told. Two speeds
 * matter throughout: the remembered speech rate and the rate in effect, which is 1.0 while a hymn
 * is loaded. Some tests hold a playTrack() call open on stalled artwork to check that a newer call
 * or a stop wins. The focus table and the review service are process-wide, so tests that use them
 * clean up or count from a known point.
 */
#include "support/fake_audio_queue_player.h"

#include "services/hymns/playback/hymn_audio_focus.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/app_review/app_review_service.h"
#include "support/console_capture.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// Holds one store with its own preferences and artwork folder. The store is declared last and so
// destroyed first, while the preferences and the folder it was given still exist.
struct StoreRig {
    test::TempPreferences prefs;
    QTemporaryDir artworkDir;
    // Not owned here: the store owns the player, so this pointer is valid as long as the store
    // lives.
    test::FakeAudioQueuePlayer *player = nullptr;
    std::unique_ptr<HymnAudioPlaybackStore> store;

    StoreRig()
    {
        auto owned = std::make_unique<test::FakeAudioQueuePlayer>();
        // Taken before the move below, which leaves the unique_ptr empty.
        player = owned.get();
        store = std::make_unique<HymnAudioPlaybackStore>(std::move(owned), &prefs.store(), artworkDir.path());
    }

    // Waits until the track is loaded or has failed. The 10 s limit is longer than the 4 s after
    // which stalled artwork is given up.
    void play(const HymnTrack &track) { test::runWithin(store->playTrack(track), 10s); }
};

// Builds a hymn with three instruments that starts on Piano. The addresses differ by suffix, so
// "/h1.mp3" gives "/h1.mp3.organ" for Organ and a test can see which one was loaded.
HymnTrack hymnTrack(const QString &id, const QString &audioUri)
{
    HymnTrack track;
    track.id = id;
    track.title = QStringLiteral("Hymn ") + id;
    track.audioUri = audioUri;
    track.kind = QStringLiteral("hymn");
    track.instrument = QStringLiteral("Piano");
    track.instrumentUrls = {{QStringLiteral("Piano"), audioUri},
                            {QStringLiteral("Organ"), audioUri + QStringLiteral(".organ")},
                            {QStringLiteral("Harp"), audioUri + QStringLiteral(".harp")}};
    return track;
}

// Builds a spoken track. Most kinds get two files and thus a queue, while a journal has a single
// file and an empty source list.
HymnTrack kindTrack(const QString &kind)
{
    HymnTrack track;
    track.id = kind + QStringLiteral(":1");
    track.title = kind;
    track.kind = kind;
    track.sources = {QStringLiteral("/audio/") + kind + QStringLiteral("-1.mp3"),
                     QStringLiteral("/audio/") + kind + QStringLiteral("-2.mp3")};
    // For a queue the main address is its first file, such as "/audio/letter-1.mp3" for a letter.
    track.audioUri = kind == QLatin1String("journal") ? QStringLiteral("/audio/journal.mp3") : track.sources.first();
    if (kind == QLatin1String("journal"))
        track.sources.clear();
    return track;
}

// Answers every artwork request with a head and then silence.
std::unique_ptr<test::LoopbackHttpServer> stallingArtworkServer()
{
    return std::make_unique<test::LoopbackHttpServer>([](const test::HttpRequest &) {
        test::HttpAnswer answer;
        answer.body = QByteArray(64, 'x');
        // Holds back the body from its first byte, so a client waits until its own time limit runs
        // out.
        answer.stallAfter = 0;
        return answer;
    });
}

} // namespace

class HymnAudioPlaybackStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With nothing loaded, the player must not receive a single call, not even a pause.
    void togglePlayPauseWithoutATrackDoesNothing()
    {
        StoreRig rig;
        test::runWithin(rig.store->togglePlayPause(), 5s);
        QVERIFY(rig.player->calls.isEmpty());
    }

    // Playing a recording that is already loaded continues it where it was paused. The position of
    // 4000 ms and queue index 1 are set up front because a reload would lose them.
    void theSameRecordingOnlyResumes()
    {
        StoreRig rig;
        HymnTrack first = kindTrack(QStringLiteral("bible"));
        rig.play(first);
        rig.player->emitPosition(4000);
        rig.player->emitIndex(1);
        test::runWithin(rig.store->togglePlayPause(), 5s);
        QVERIFY(!rig.store->isPlaying());

        // Same files under a different id and title: the store compares the audio and not the id,
        // and it keeps the track it already has.
        HymnTrack renamed = first;
        renamed.id = QStringLiteral("other");
        renamed.title = QStringLiteral("Other title");
        QSignalSpy changes(rig.store.get(), &HymnAudioPlaybackStore::changed);
        rig.player->calls.clear();
        rig.play(renamed);
        QCOMPARE(rig.player->calls, QStringList{QStringLiteral("play")});
        QCOMPARE(rig.store->currentTrack()->id, first.id);
        QCOMPARE(rig.store->position(), 4000ms);
        QCOMPARE(rig.store->queueIndex(), 1);
        // Only the player's own playing event notifies.
        QCOMPARE(changes.count(), 1);
        // The one entry comes from the first play, so no source was set again.
        QCOMPARE(rig.player->sourcesSet.size(), 1);
    }

    void rateFollowsTheKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("rate");
        QTest::newRow("hymn") << "hymn" << 1.0;
        QTest::newRow("bible") << "bible" << 1.5;
        QTest::newRow("confession") << "confession" << 1.5;
        QTest::newRow("letter") << "letter" << 1.5;
        QTest::newRow("journal") << "journal" << 1.5;
    }

    // The chosen speed of 1.5 applies to spoken kinds. A hymn runs at 1.0 but leaves speechRate()
    // at 1.5, ready for the next spoken track.
    void rateFollowsTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(double, rate);
        StoreRig rig;
        test::runWithin(rig.store->setSpeed(1.5), 5s);
        rig.play(kind == QLatin1String("hymn") ? hymnTrack(QStringLiteral("h1"), QStringLiteral("/h1.mp3"))
                                               : kindTrack(kind));
        QCOMPARE(rig.player->speed(), rate);
        QCOMPARE(rig.store->speed(), rate);
        QCOMPARE(rig.store->speechRate(), 1.5);
        // A hymn or journal loads one file, while the other kinds load both of theirs.
        QCOMPARE(rig.player->sourcesSet.last().size(), kind == QLatin1String("hymn") || kind == QLatin1String("journal") ? 1 : 2);
    }

    // Both the player's error text and the track address carry a signed query string. The log line
    // has to name the kind, the id and the address without that query.
    void aFailedSourceClearsTheTrackAndLogsNoToken()
    {
        StoreRig rig;
        rig.player->failSourceWith =
            QStringLiteral("cannot open http://127.0.0.1:9/storage/v1/object/sign/journal-audio/u1/e1.m4a?token=SECRET");
        HymnTrack journal;
        journal.id = QStringLiteral("journal:e1");
        journal.title = QStringLiteral("Sunday sermon");
        journal.kind = QStringLiteral("journal");
        journal.author = QStringLiteral("Journal recording");
        journal.audioUri = QStringLiteral("http://127.0.0.1:9/storage/v1/object/sign/journal-audio/u1/e1.m4a?token=SECRET");
        test::ConsoleCapture console;
        rig.play(journal);
        // A failed load leaves no current track, so the interface does not show something that
        // cannot play.
        QVERIFY(!rig.store->currentTrack());
        QVERIFY(!rig.store->isCurrentTrack(journal.id));
        const QStringList lines = console.linesStartingWith(QStringLiteral("HymnAudioPlaybackStore setSource failed for "));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral(
                     "HymnAudioPlaybackStore setSource failed for journal journal:e1 -> "
                     "http://127.0.0.1:9/storage/v1/object/sign/journal-audio/u1/e1.m4a: ")),
                 qPrintable(lines.first()));
        // Searches everything captured, not just the store's own line, because the error text
        // could bring the query back in.
        for (const QString &line : console.lines())
            QVERIFY2(!line.contains(QStringLiteral("token")) && !line.contains(QStringLiteral("SECRET")), qPrintable(line));
        QVERIFY(!rig.player->calls.contains(QStringLiteral("play")));
    }

    // Completion is counted for all five kinds, but only a hymn, confession or letter also records
    // a delight with the review service.
    void completionPausesAtZeroAndCounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("delight");
        QTest::newRow("hymn") << "hymn" << true;
        QTest::newRow("confession") << "confession" << true;
        QTest::newRow("letter") << "letter" << true;
        QTest::newRow("bible") << "bible" << false;
        QTest::newRow("journal") << "journal" << false;
    }

    void completionPausesAtZeroAndCounts()
    {
        QFETCH(QString, kind);
        QFETCH(bool, delight);
        StoreRig rig;
        rig.play(kind == QLatin1String("hymn") ? hymnTrack(QStringLiteral("h1"), QStringLiteral("/h1.mp3"))
                                               : kindTrack(kind));
        QVERIFY(rig.store->isPlaying());
        // The service is shared by the whole process, so the spy is created just before completion
        // and earlier signals do not count.
        QSignalSpy delights(&AppReviewService::instance(), &AppReviewService::delightRecorded);
        rig.player->emitCompleted();
        QCOMPARE(rig.store->completedCount(), 1);
        QVERIFY(!rig.store->isPlaying());
        // The seek goes to 0 ms and names no queue index.
        QCOMPARE(rig.player->seeks.last(), (std::pair<qint64, std::optional<int>>{0, std::nullopt}));
        QCOMPARE(delights.count(), delight ? 1 : 0);
        QVERIFY(rig.store->currentTrack()); // still loaded, at the start
    }

    // playTrack() makes the track current at once and then waits for its artwork. If another track
    // is started meanwhile, the older call must give up when it wakes.
    void aStalledArtworkDoesNotLetAnOlderCallWin()
    {
        const auto stalling = stallingArtworkServer();
        StoreRig rig;
        HymnTrack a = hymnTrack(QStringLiteral("a"), QStringLiteral("/a.mp3"));
        a.artwork = stalling->url(QStringLiteral("/portrait-a.jpg"));
        HymnTrack b = hymnTrack(QStringLiteral("b"), QStringLiteral("/b.mp3"));
        // Started but not awaited, so the call is still waiting for artwork while the next lines
        // run.
        auto first = rig.store->playTrack(a);
        QCOMPARE(rig.store->currentTrack()->id, QStringLiteral("a"));
        rig.play(b);
        // One source was set, and it is b's: a is still waiting and has not reached the player.
        QCOMPARE(rig.player->sourcesSet.size(), 1);
        QCOMPARE(rig.player->sourcesSet.first().first().item.id, QStringLiteral("b"));
        // Lets the older call run to its end. The checks have to come after this, since only then
        // could it have replaced b.
        test::runWithin(std::move(first), 10s); // the artwork gives up after 4 s
        QCOMPARE(rig.player->sourcesSet.size(), 1);
        QCOMPARE(rig.store->currentTrack()->id, QStringLiteral("b"));
        QVERIFY(rig.store->isPlaying());
        QCOMPARE(rig.player->currentItem()->id, QStringLiteral("b"));
    }

    // Same race as above, but ended by a stop: the waiting call must not load or start anything
    // when it wakes.
    void stopAndClearWhileATrackWaitsLeavesNothingPlaying()
    {
        const auto stalling = stallingArtworkServer();
        StoreRig rig;
        test::runWithin(rig.store->setSpeed(1.25), 5s);
        HymnTrack a = hymnTrack(QStringLiteral("a"), QStringLiteral("/a.mp3"));
        a.artwork = stalling->url(QStringLiteral("/portrait-a.jpg"));
        auto first = rig.store->playTrack(a);
        // The hymn rate applies as soon as the track is current, before its audio is loaded. After
        // the stop, the speed returns to 1.25.
        QCOMPARE(rig.store->speed(), 1.0);
        test::runWithin(rig.store->stopAndClear(), 5s);
        test::runWithin(std::move(first), 10s);
        QVERIFY(rig.player->sourcesSet.isEmpty());
        QVERIFY(!rig.player->playing());
        QVERIFY(!rig.store->currentTrack());
        QVERIFY(!rig.store->isPlaying());
        QCOMPARE(rig.store->speed(), 1.25);
    }

    // The speed is kept between 0.5 and 3.0, so 5.0 is stored as 3.0 and 0.1 as 0.5.
    void setSpeedClampsAndIgnoresTheSameRate_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("stored");
        QTest::newRow("too fast") << 5.0 << 3.0;
        QTest::newRow("too slow") << 0.1 << 0.5;
        QTest::newRow("inside") << 1.75 << 1.75;
    }

    void setSpeedClampsAndIgnoresTheSameRate()
    {
        QFETCH(double, asked);
        QFETCH(double, stored);
        StoreRig rig;
        QSignalSpy changes(rig.store.get(), &HymnAudioPlaybackStore::changed);
        test::runWithin(rig.store->setSpeed(asked), 5s);
        QCOMPARE(rig.store->speechRate(), stored);
        QCOMPARE(rig.player->speed(), stored);
        QCOMPARE(changes.count(), 1);
        // The comparison uses the limited value: asking for 5.0 again gives 3.0, which is already
        // stored, so there is no second signal.
        test::runWithin(rig.store->setSpeed(asked), 5s);
        QCOMPARE(changes.count(), 1);
    }

    // A speed chosen during a hymn is remembered but not applied: the player stays at 1.0, and 1.5
    // takes effect after the stop. Stopping also resets position and duration to zero.
    void hymnSpeedIsOneUntilStopped()
    {
        StoreRig rig;
        test::runWithin(rig.store->setSpeed(2.0), 5s);
        rig.play(hymnTrack(QStringLiteral("h1"), QStringLiteral("/h1.mp3")));
        QCOMPARE(rig.store->speed(), 1.0);
        test::runWithin(rig.store->setSpeed(1.5), 5s);
        QCOMPARE(rig.player->speed(), 1.0);
        test::runWithin(rig.store->stopAndClear(), 5s);
        QCOMPARE(rig.store->speed(), 1.5);
        QCOMPARE(rig.store->position(), 0ms);
        QCOMPARE(rig.store->duration(), 0ms);
    }

    // 4000 - 10000 is below zero and becomes 0, and 170000 + 30000 is cut to the length of 180000.
    // A duration of 0 means the length is not known yet, so the upper limit is dropped and 200000
    // goes through.
    void seekByStaysInsideTheFile_data()
    {
        QTest::addColumn<qint64>("at");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("target");
        QTest::newRow("back past the start") << qint64(4000) << qint64(180'000) << qint64(-10'000) << qint64(0);
        QTest::newRow("forward past the end") << qint64(170'000) << qint64(180'000) << qint64(30'000) << qint64(180'000);
        QTest::newRow("duration unknown") << qint64(170'000) << qint64(0) << qint64(30'000) << qint64(200'000);
    }

    void seekByStaysInsideTheFile()
    {
        QFETCH(qint64, at);
        QFETCH(qint64, duration);
        QFETCH(qint64, offset);
        QFETCH(qint64, target);
        StoreRig rig;
        rig.play(hymnTrack(QStringLiteral("h1"), QStringLiteral("/h1.mp3")));
        // seekBy() works from the last reported duration and position, so both events have to be
        // sent first.
        rig.player->emitDuration(duration);
        rig.player->emitPosition(at);
        test::runWithin(rig.store->seekBy(std::chrono::milliseconds(offset)), 5s);
        QCOMPARE(rig.player->seeks.last(), (std::pair<qint64, std::optional<int>>{target, std::nullopt}));
    }

    // The letter has two files, so valid indexes are 0 and 1. Both 2 and -1 are ignored and cause
    // no seek.
    void seekToQueueIndexStaysInsideTheQueue()
    {
        StoreRig rig;
        rig.play(kindTrack(QStringLiteral("letter")));
        test::runWithin(rig.store->seekToQueueIndex(2), 5s);
        test::runWithin(rig.store->seekToQueueIndex(-1), 5s);
        QVERIFY(rig.player->seeks.isEmpty());
        test::runWithin(rig.store->seekToQueueIndex(0), 5s);
        QCOMPARE(rig.player->seeks.last(), (std::pair<qint64, std::optional<int>>{0, 0}));

        // A hymn has no source list and therefore no queue, so even index 0 is ignored.
        StoreRig hymn;
        hymn.play(hymnTrack(QStringLiteral("h1"), QStringLiteral("/h1.mp3")));
        test::runWithin(hymn.store->seekToQueueIndex(0), 5s);
        QVERIFY(hymn.player->seeks.isEmpty());
    }

    // Separates switching from remembering: Organ is switched to and stored, Harp is switched to
    // but not stored.
    void selectInstrumentRemembersOnlyTheKnownNames()
    {
        StoreRig rig;
        rig.play(hymnTrack(QStringLiteral("h1"), QStringLiteral("/h1.mp3")));
        rig.player->emitPosition(42'000);
        const QString key = QStringLiteral("hymn_preferred_instrument");

        // Piano is already playing, so nothing is stored and nothing is loaded again.
        test::runWithin(rig.store->selectInstrument(QStringLiteral("Piano")), 5s);
        QVERIFY(!rig.prefs.store().contains(key));
        QCOMPARE(rig.player->sourcesSet.size(), 1);

        test::runWithin(rig.store->selectInstrument(QStringLiteral("Organ")), 5s);
        QCOMPARE(rig.prefs.store().getString(key), QStringLiteral("Organ"));
        QCOMPARE(rig.store->currentTrack()->audioUri, QStringLiteral("/h1.mp3.organ"));
        QCOMPARE(rig.store->currentTrack()->instrument, QStringLiteral("Organ"));
        QCOMPARE(rig.player->sourcesSet.size(), 2);
        // The new recording starts at the 42 s reached in the old one, so the switch keeps the
        // listener's place.
        QCOMPARE(rig.player->initialPositions.last(), 42'000);
        QCOMPARE(rig.player->sourcesSet.last().first().item.artist, QStringLiteral("Organ"));
        QVERIFY(rig.player->playing());

        // The track offers Harp, so it plays, but the stored preference stays at Organ.
        test::runWithin(rig.store->selectInstrument(QStringLiteral("Harp")), 5s);
        QCOMPARE(rig.prefs.store().getString(key), QStringLiteral("Organ"));
        QCOMPARE(rig.store->currentTrack()->instrument, QStringLiteral("Harp"));

        // The track has no Banjo address, so the request is dropped. The 3 loads are the first
        // play, Organ and Harp.
        test::runWithin(rig.store->selectInstrument(QStringLiteral("Banjo")), 5s);
        QCOMPARE(rig.player->sourcesSet.size(), 3);
    }

    // Unlike a failed playTrack(), a failed switch keeps the track, already showing the new
    // instrument, and logs one line.
    void aFailedInstrumentSwitchKeepsTheNewInstrument()
    {
        StoreRig rig;
        rig.play(hymnTrack(QStringLiteral("h1"), QStringLiteral("/h1.mp3")));
        // Set after the first play, so only the switch fails.
        rig.player->failSourceWith = QStringLiteral("unreadable");
        test::ConsoleCapture console;
        test::runWithin(rig.store->selectInstrument(QStringLiteral("Organ")), 5s);
        QCOMPARE(rig.store->currentTrack()->instrument, QStringLiteral("Organ"));
        QCOMPARE(console.linesStartingWith(QStringLiteral("HymnAudioPlaybackStore instrument switch failed: unreadable")).size(), 1);
    }

    // A claim pauses the other registered owners but not the one claiming. The counter stands for
    // a second player and shows how often it was told to pause.
    void focusPausesTheOtherPlayerOnly()
    {
        StoreRig rig;
        int sheetPauses = 0;
        // Only the address of this variable is used, as the owner's key.
        int sheetOwner = 0;
        HymnAudioFocus::instance().registerOwner(&sheetOwner, [&sheetPauses] { ++sheetPauses; });
        rig.play(hymnTrack(QStringLiteral("h1"), QStringLiteral("/h1.mp3")));
        QCOMPARE(sheetPauses, 1); // the app player's playing event claimed focus
        QVERIFY(rig.store->isPlaying());

        HymnAudioFocus::instance().claim(&sheetOwner); // the sheet view starts playing
        QVERIFY(!rig.store->isPlaying());
        QCOMPARE(sheetPauses, 1);

        int stranger = 0;
        // Two pauses follow: the player's playing event claims focus for the store and brings the
        // count to 2, then the stranger's claim brings it to 3 and pauses the store. The stranger
        // never registered, so claiming does not require it.
        rig.player->play();
        HymnAudioFocus::instance().claim(&stranger);
        QVERIFY(!rig.store->isPlaying());
        QCOMPARE(sheetPauses, 3);
        // The callback refers to a local counter, and the table outlives this test, so the entry
        // has to go before the function returns.
        HymnAudioFocus::instance().unregister(&sheetOwner);
    }

    // Destroying the store must also remove its entry from the focus table. There is no value to
    // compare: the test passes if the claim returns normally.
    void disposalLeavesTheFocusTable()
    {
        int stranger = 0;
        {
            // Built and destroyed within the block, so the store is gone before the claim.
            StoreRig rig;
        }
        HymnAudioFocus::instance().claim(&stranger); // would call into a freed store
    }
};

LECTORIO_TEST(HymnAudioPlaybackStoreTest)
#include "hymn_audio_playback_store_test.moc"
