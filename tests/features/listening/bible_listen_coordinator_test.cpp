/*
 * Checks how the coordinator keeps reader, listen store and player in step. A test moves the
 * reader with setPassage, switches listening or requests a chapter, and then looks at which source
 * the fake platform was started with. In the other direction it emits platform events such as an
 * index change or completion, and looks at the chapters passed to the advance callback. Much of
 * this runs through queued calls and awaits, so tests wait with QTRY macros for something to
 * happen and call settle() before asserting that nothing more did.
 */
#include "bible_audio_backend.h"
#include "fake_player_rig.h"
#include "features/listening/application/bible_listen_coordinator.h"
#include "features/listening/application/bible_listen_store.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/bible_json_service.h"
#include "support/console_capture.h"
#include "support/loopback_http_server.h"
#include "support/program_idle.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kListenBook = QStringLiteral("psalms");

QString downloadedPsalm(const QString &translation, int psalm)
{
    return BibleAudioStorageService::bookDir(translation, kListenBook) + QStringLiteral("/%1.mp3").arg(psalm);
}

// A reader showing a passage of Psalms with a coordinator, on the real
// player over the fake platform, and the listen store.
struct ListenRig {
    BibleAudioBackend backend;
    FakePlayerRig player;
    BibleListenStore listen;
    QList<int> advances;
    // The reader opens the chapter it is sent to.
    bool readerFollows = true;
    // Declared last so that it is destroyed first, while the store, the player and the list its
    // callback writes to still exist.
    std::unique_ptr<BibleListenCoordinator> coordinator;

    void install(const QString &translation, const QList<int> &psalms)
    {
        QMap<int, QByteArray> recordings;
        // Psalms 133 to 135 get their own recordings and any other number a generated tone, so
        // installing 150 gives a tone.
        for (const int psalm : psalms)
            recordings.insert(psalm, psalm >= 133 && psalm <= 135 ? BibleAudioBackend::psalmMp3(psalm)
                                                                  : BibleAudioBackend::toneMp3(1));
        backend.installChapters(translation, kListenBook, recordings);
    }

    void open(const QString &translation, int chapter, bool withAdvance = true)
    {
        // Stays empty when withAdvance is false, which is how a test builds a coordinator that
        // cannot move the reader.
        BibleListenCoordinator::AdvanceCallback advance;
        if (withAdvance)
            advance = [this, translation](int next) {
                // Noted before the reader follows, so the list is right even if setPassage leads
                // to more work. The setPassage call reenters the coordinator from its own
                // callback, as a reader opening the chapter would.
                advances.push_back(next);
                if (readerFollows)
                    coordinator->setPassage(translation, kListenBook, next);
            };
        coordinator = std::make_unique<BibleListenCoordinator>(BibleJsonService::instance(), listen, *player.store,
                                                               translation, kListenBook, chapter, std::move(advance));
        settle();
    }

    // Lets the queued calls and the player's awaits run.
    static void settle() { QVERIFY(waitUntilIdle()); }

    // The first chapter of the current track once the platform was given it.
    [[nodiscard]] std::optional<int> firstChapterPlaying() const
    {
        // The store may already hold the new track while the platform was last started with the
        // old one. After paging from 133 to 135 the last start can still be 133.mp3 while the
        // track's first source is 135.mp3; that gives nullopt, and QTRY_COMPARE goes on waiting.
        // With no start yet, value(-1) yields an empty string instead of failing.
        const auto &track = player.store->currentTrack();
        if (!track || player.startedWith().value(player.startedWith().size() - 1) != track->sources.value(0))
            return std::nullopt;
        return track->startChapter;
    }
};

HymnTrack hymn()
{
    HymnTrack track;
    track.id = QStringLiteral("h1");
    track.title = QStringLiteral("Old Hundredth");
    track.kind = QStringLiteral("hymn");
    track.audioUri = QStringLiteral("/hymns/old-hundredth.mp3");
    return track;
}

} // namespace

class BibleListenCoordinatorTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Loaded once into the shared service for the whole class. Tests that need a failing book
    // lookup use a translation that is not loaded here.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData("kjv")); }

    void theStoreForgetsTheRequestWhenListeningEnds()
    {
        BibleListenStore store;
        QSignalSpy changes(&store, &BibleListenStore::changed);
        store.requestChapter(4);
        store.requestChapter(4);
        store.setListening(true);
        store.setListening(true);
        // Four calls but two changes: repeating a value is silent. Switching off then clears the
        // request and the flag with one more signal, which makes three.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(store.requestedChapter(), 4);
        store.setListening(false);
        QCOMPARE(store.requestedChapter(), std::nullopt);
        QCOMPARE(changes.size(), 3);
    }

    void theQueueMovingOnMovesTheReaderOnceAndThenStreams()
    {
        ListenRig rig;
        rig.install("kjv", {133, 134});
        rig.backend.seedCatalogRow("kjv-read", "kjv");
        rig.backend.publishChapter("kjv-read", kListenBook, 135, BibleAudioBackend::psalmMp3(135), std::nullopt);
        rig.open("kjv", 133);
        rig.listen.setListening(true);
        QTRY_COMPARE(rig.player.startedWith(), QStringList({downloadedPsalm("kjv", 133)}));
        // Both downloaded chapters are handed over together, so the platform can pass from 133 to
        // 134 without a new start.
        QCOMPARE(rig.player.platform->sourcesSet.last().size(), 2);

        // Index 1 in a queue that starts at 133 is chapter 134. The positions after it must not
        // report the same chapter again.
        rig.player.platform->emitIndex(1);
        rig.player.platform->emitPosition(100);
        rig.player.platform->emitPosition(200);
        QTRY_COMPARE(rig.advances, QList<int>({134}));
        rig.settle();
        QCOMPARE(rig.advances, QList<int>({134}));
        // The reader has followed to 134 through setPassage, and that must not restart a player
        // which is already there.
        QCOMPARE(rig.player.platform->sourcesSet.size(), 1);

        // The last downloaded chapter ends: the next one is streamed, alone.
        rig.player.platform->emitCompleted();
        const QString stream = rig.backend.baseUrl("kjv-read") + QStringLiteral("/psalms/135.mp3");
        QTRY_COMPARE(rig.player.startedWith().last(), stream);
        QCOMPARE(rig.player.platform->sourcesSet.last().size(), 1);
        QTRY_COMPARE(rig.advances, QList<int>({134, 135}));
        rig.settle();
        // Two starts for three chapters, since the queue of 133 and 134 counts once.
        QCOMPARE(rig.player.startedWith().size(), 2);
        QCOMPARE(rig.firstChapterPlaying(), 135);
        QVERIFY(rig.listen.listening());
    }

    void pagingTheReaderRestartsThePlayerThere()
    {
        ListenRig rig;
        rig.install("kjv", {133, 134, 135});
        rig.open("kjv", 133);
        rig.listen.setListening(true);
        QTRY_COMPARE(rig.firstChapterPlaying(), 133);
        rig.coordinator->setPassage("kjv", kListenBook, 135);
        QTRY_COMPARE(rig.firstChapterPlaying(), 135);
        // 135 was already within reach of the first queue, yet paging starts it anew as the first
        // source. The advance list stays empty because the reader moved by itself.
        QCOMPARE(rig.player.startedWith(), QStringList({downloadedPsalm("kjv", 133), downloadedPsalm("kjv", 135)}));
        QCOMPARE(rig.advances, QList<int>());
    }

    void theEndOfTheBookEndsListening()
    {
        ListenRig rig;
        rig.install("kjv", {150});
        rig.open("kjv", 150);
        rig.listen.setListening(true);
        QTRY_COMPARE(rig.firstChapterPlaying(), 150);
        // Psalm 150 is the last chapter of the book, so completion finds no next one and must
        // clear the track as well as the listening flag.
        rig.player.platform->emitCompleted();
        QTRY_VERIFY(!rig.player.store->currentTrack());
        QVERIFY(!rig.listen.listening());
        QVERIFY(rig.player.platform->calls.contains("stop"));
        rig.settle();
        QCOMPARE(rig.advances, QList<int>());
        QCOMPARE(rig.player.startedWith().size(), 1);
    }

    void withoutAnAdvanceCallbackOnlyTheChapterPlays()
    {
        ListenRig rig;
        rig.install("kjv", {133, 134});
        rig.open("kjv", 133, false);
        rig.listen.setListening(true);
        QTRY_COMPARE(rig.firstChapterPlaying(), 133);
        // 134 is installed too but is not queued, because the reader could not be told to follow.
        QCOMPARE(rig.player.platform->sourcesSet.last().size(), 1);
        rig.player.platform->emitCompleted();
        rig.settle();
        QCOMPARE(rig.player.startedWith().size(), 1);
        // Unlike the end of the book, the end of a lone chapter leaves listening on.
        QVERIFY(rig.listen.listening());
    }

    void aRequestedChapterPlaysUntilThePassageChanges()
    {
        ListenRig rig;
        rig.install("kjv", {133, 134, 135});
        rig.open("kjv", 133);
        rig.listen.setListening(true);
        QTRY_COMPARE(rig.firstChapterPlaying(), 133);
        rig.listen.requestChapter(135);
        QTRY_COMPARE(rig.firstChapterPlaying(), 135);
        rig.settle();
        // The reader stays on 133 while 135 plays, and the request is kept until the passage
        // changes.
        QCOMPARE(rig.listen.requestedChapter(), 135);
        QCOMPARE(rig.advances, QList<int>());

        rig.coordinator->setPassage("kjv", kListenBook, 134);
        QTRY_COMPARE(rig.firstChapterPlaying(), 134);
        QCOMPARE(rig.listen.requestedChapter(), std::nullopt);
        rig.settle();
        QCOMPARE(rig.player.startedWith(),
                 QStringList({downloadedPsalm("kjv", 133), downloadedPsalm("kjv", 135), downloadedPsalm("kjv", 134)}));
    }

    void listeningOffStopsABibleTrackButNotAHymn()
    {
        ListenRig rig;
        rig.install("kjv", {133});
        rig.open("kjv", 133);
        rig.listen.setListening(true);
        QTRY_COMPARE(rig.firstChapterPlaying(), 133);
        rig.listen.requestChapter(134);
        rig.listen.setListening(false);
        QCOMPARE(rig.listen.requestedChapter(), std::nullopt);
        QTRY_VERIFY(!rig.player.store->currentTrack());

        // With listening off and a hymn playing, neither a request nor a new passage may touch the
        // player.
        rig.player.play(hymn());
        rig.listen.requestChapter(134);
        rig.coordinator->setPassage("kjv", kListenBook, 134);
        rig.settle();
        QCOMPARE(rig.player.store->currentTrack()->id, QStringLiteral("h1"));
    }

    void openingACoordinatorEndsListeningAndClosingOneStops()
    {
        ListenRig rig;
        rig.install("kjv", {133});
        rig.listen.setListening(true);
        rig.player.play(FakePlayerRig::bibleTrack("kjv", kListenBook, 133, {downloadedPsalm("kjv", 133)}));
        rig.open("kjv", 133);
        // Opening resets the flag and stops the Bible track left from before. Closing, further
        // down, stops the track but leaves the flag set.
        QVERIFY(!rig.listen.listening());
        QVERIFY(!rig.player.store->currentTrack());

        rig.listen.setListening(true);
        QTRY_COMPARE(rig.firstChapterPlaying(), 133);
        rig.coordinator.reset();
        QTRY_VERIFY(!rig.player.store->currentTrack());
        QVERIFY(rig.listen.listening());

        // A hymn is left playing by both.
        rig.player.play(hymn());
        rig.open("kjv", 133);
        rig.coordinator.reset();
        rig.settle();
        QCOMPARE(rig.player.store->currentTrack()->id, QStringLiteral("h1"));
    }

    void aChapterWithoutAnySourceEndsListeningSilently()
    {
        ListenRig rig;
        rig.backend.seedCatalogRow("kjv-read", "kjv");
        ConsoleCapture console;
        // The catalogue has only a kjv row and nothing is installed, so no source is found for
        // nasb. That ends listening without a log line and without a call for outside audio.
        rig.open("nasb", 133);
        rig.listen.setListening(true);
        QTRY_VERIFY(!rig.listen.listening());
        rig.settle();
        QVERIFY(rig.player.platform->sourcesSet.isEmpty());
        QVERIFY(console.linesStartingWith("[listen] ").isEmpty());
        QVERIFY(rig.backend.audioCalls().isEmpty());
    }

    void listeningTurnedOffWhileTheSourceIsProbedPlaysNothing()
    {
        ListenRig rig;
        // The 300 ms delay keeps the request open long enough for listening to be switched off in
        // between.
        LoopbackHttpServer recordings([](const HttpRequest &) {
            HttpAnswer answer;
            answer.delay = std::chrono::milliseconds(300);
            return answer;
        });
        rig.backend.server().seedRows("bible_audio_catalog",
                                      Json::array({Json{{"id", "kjv-slow"},
                                                        {"translation", "kjv"},
                                                        {"name", "Slow reading"},
                                                        {"base_url", recordings.url("/rec").toStdString()}}}));
        rig.open("kjv", 135);
        rig.listen.setListening(true);
        // Waiting for the request to arrive makes sure the switch falls during the probe and not
        // before it.
        QTRY_COMPARE(recordings.countFor("/rec/psalms/135.mp3"), 1);
        rig.listen.setListening(false);
        // The probe's late answer is in.
        rig.settle();
        QVERIFY(rig.player.platform->sourcesSet.isEmpty());
        QVERIFY(!rig.player.store->currentTrack());
    }

    void aStartWhoseBookLookupThrowsEndsListening()
    {
        // The installed audio lets the start get past finding a source, so that it is the book
        // lookup that throws. The error must end in one log line and a cleared flag, not in an
        // uncaught exception.
        ListenRig rig;
        // Audio of a text whose book list is not loaded.
        rig.install("xyz", {133});
        rig.install("kjv", {133});
        ConsoleCapture console;
        rig.open("xyz", 133);
        rig.listen.setListening(true);
        QTRY_VERIFY(!rig.listen.listening());
        const QStringList logged = console.linesStartingWith("[listen] ");
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().contains("Bible index not loaded for xyz"), qPrintable(logged.first()));
        QVERIFY(console.linesStartingWith("[uncaught]").isEmpty());
        QVERIFY(rig.player.platform->sourcesSet.isEmpty());

        // The loop goes on and the coordinator still works.
        rig.coordinator->setPassage("kjv", kListenBook, 133);
        rig.listen.setListening(true);
        QTRY_COMPARE(rig.firstChapterPlaying(), 133);
    }

    void aFinishedChapterWhoseBookLookupThrowsEndsListening()
    {
        ListenRig rig;
        rig.install("xyz", {133});
        ConsoleCapture console;
        rig.open("xyz", 133);
        // Already playing what the reader wants: listening starts nothing new.
        rig.player.play(FakePlayerRig::bibleTrack("xyz", kListenBook, 133, {downloadedPsalm("xyz", 133)}));
        rig.listen.setListening(true);
        rig.settle();
        QCOMPARE(rig.player.platform->sourcesSet.size(), 1);

        // Completion needs the book list to find the next chapter, so the lookup throws here for
        // the first time in this test.
        rig.player.platform->emitCompleted();
        QTRY_VERIFY(!rig.listen.listening());
        QTRY_VERIFY(!rig.player.store->currentTrack());
        QCOMPARE(console.linesStartingWith("[listen] ").size(), 1);
        QVERIFY(console.linesStartingWith("[uncaught]").isEmpty());
        QCOMPARE(rig.advances, QList<int>());
    }
};

LECTORIO_TEST(BibleListenCoordinatorTest)
#include "bible_listen_coordinator_test.moc"
