// A summarised sermon's four tabs over the real boot and the local backend:
// the sermon made from sermon.wav by the backend's own ingest, opened from
// the rail's Journal and its card; the transcript following the recording
// (the platform player a fake that reports positions), the references'
// timeline and selection, and a quiz generated, played and scored, with
// screenshots of each.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_track.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_ingest_launcher.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_tab_controller.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/journal/presentation/widgets/journal_entries_grid.h"
#include "features/journal/presentation/widgets/journal_entry_card.h"
#include "features/journal/presentation/widgets/journal_quiz_view.h"
#include "features/journal/presentation/widgets/journal_recording_tabs.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_segmented_grid.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "journal_test_backend.h"
#include "local_backend.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/session/user_session.h"
#include "shared/state/auth_store.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"

#include <QScopeGuard>
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Reads a fixture from the directory named by LECTORIO_TEST_AUDIO. An unset variable or a missing
// file gives empty bytes, not an error, so callers that depend on the content have to check it.
QByteArray tabsSermonFixture(const QString &name)
{
    QFile file(qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits until the window reports the new size, as a window system may apply it later. A timeout
// marks the test as failed but returns only from this helper, so the calling test carries on.
void resizeTabsWindow(QWidget &window, QSize size)
{
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
}

// Polls for up to 20 seconds for a visible page of this entry that has reached its tabs view; a
// page still in another view doesn't count. Gives null on timeout, so callers verify the result
// before using it.
JournalEntryDetailScreen *shownTabsPage(QWidget &window, const QString &id)
{
    JournalEntryDetailScreen *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (JournalEntryDetailScreen *screen : window.findChildren<JournalEntryDetailScreen *>())
            if (screen->isVisible() && screen->entryId() == id && screen->view() == JournalDetailView::tabs)
                found = screen;
        return found != nullptr;
    }, 20000);
    return found;
}

// Null while the journal screen, its grid or this entry's card isn't there yet, which lets a
// caller poll it inside QTRY_VERIFY.
JournalEntryCard *shownCardOf(QWidget &window, const QString &id)
{
    JournalScreen *screen = shownWidgetOf<JournalScreen>(window);
    if (!screen || !screen->grid())
        return nullptr;
    for (JournalEntryCard *card : screen->grid()->cards())
        if (card->entry().id == id)
            return card;
    return nullptr;
}

} // namespace

// One boot, one window and one sermon serve all the tests, and Qt Test runs the slots in the order
// they are declared. The first test opens the sermon's page; the later ones look for that page
// without navigating, so they can't run alone or be moved ahead of it.
class JournalTabsBootTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        NavLocationMemory::instance().clear();
        // The program's player reports what the test tells it, never reaching a sound device.
        setMediaAudioQueuePlayerFactoryForTesting([this]() -> std::unique_ptr<AudioQueuePlayer> {
            // Ownership passes to the program, and _fake keeps a plain pointer to the player made
            // last. It is null until the program first asks for a player, and good only while that
            // player lives.
            auto fake = std::make_unique<FakeAudioQueuePlayer>();
            _fake = fake.get();
            return fake;
        });
        // Up before the window boots, since the boot, the sign-up and the ingest below all work
        // against it.
        _backend = std::make_unique<BootedBackend>();
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        // Written to the preferences in the temporary directory before bootIntoWindow, so the flag
        // is already set when the program starts.
        PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
        AuthStore &auth = _window->services()->authStore();
        QVERIFY(!runWithin(auth.signUp(QStringLiteral("tabs@example.org"), QStringLiteral("correct horse battery")), 20s).error);
        QTRY_VERIFY(auth.session());

        // The sermon, summarised by the local backend's own ingest from the recording.
        const QByteArray wav = tabsSermonFixture(QStringLiteral("sermon.wav"));
        // Catches a missing recording here: the fixture helper would hand over empty bytes without
        // complaint. A failure in initTestCase keeps Qt Test from running any of the tests.
        QVERIFY(wav.size() > 100'000);
        // The transcript is filed under the SHA-256 of the recording's exact bytes, in hex. The
        // ingest below must therefore be given this same wav, and the registration has to come
        // before it.
        _backend->server().registerJournalTranscript(
            QString::fromLatin1(QCryptographicHash::hash(wav, QCryptographicHash::Sha256).toHex()),
            QString::fromUtf8(tabsSermonFixture(QStringLiteral("sermon.txt"))));
        JournalStore &store = _window->services()->featureStore<JournalStore>();
        // The journal has moved to the new user's entries before one is added.
        QTRY_VERIFY_WITH_TIMEOUT(UserSession::currentNamespace() != QLatin1String("user_1")
                                     && store.entriesKey().endsWith(UserSession::currentNamespace()),
                                 20000);
        // The remote rows are taken in before the sermon is added, so this sync has finished
        // before the new entry exists.
        runWithin(store.syncFromRemote(), 20s);
        JournalEntry sermon = journalEntryAt(_id, JournalEntryKind::uploadAudio, MicroDateTime::now().toUtc().toIso8601());
        sermon.title = QStringLiteral("sermon.wav");
        // The entry goes into the store as still processing, and the ingest then works on the
        // store. The local copy isn't updated, so the result is read back through byId.
        sermon.status = JournalIngestStatus::processing;
        runWithin(store.addEntry(sermon), 10s);
        runWithin(runJournalIngest(sermon, &store, wav), 30s);
        QVERIFY(store.byId(_id));
        QCOMPARE(store.byId(_id)->status, JournalIngestStatus::ready);
    }

    void cleanupTestCase()
    {
        // The window goes first, while the backend it talks to is still up.
        _window.reset();
        _backend.reset();
        // The factory's lambda holds this object's address, so it is taken out before the object
        // goes away.
        setMediaAudioQueuePlayerFactoryForTesting({});
        releaseBootedWindow();
    }

    void theRailsJournalOpensTheSermonOnItsTabs()
    {
        resizeTabsWindow(*_window, {1280, 800});
        tap(railItemLabelled(shownWidgetOf<TabScaffold>(*_window), QStringLiteral("Journal")));
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/journal"));
        // The route changes before the entries need to be on screen, so the card gets a wait of
        // its own.
        QTRY_VERIFY(shownCardOf(*_window, _id));
        tap(shownCardOf(*_window, _id));
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/journal/") + _id);
        JournalEntryDetailScreen *page = shownTabsPage(*_window, _id);
        QVERIFY(page && page->recordingTabs());
        // The page opens on the summary, the first of the four tabs, without a tap on the grid.
        QCOMPARE(page->recordingTabs()->currentPage(), page->summaryPanel());
        QVERIFY(page->summaryPanel()->playBar());
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-tabs-1280x800.png")));
    }

    void theTranscriptFollowsTheRecording()
    {
        JournalEntryDetailScreen *page = shownTabsPage(*_window, _id);
        QVERIFY(page);
        tap(page->recordingTabs()->grid()->tile(1)->bounce());
        JournalTranscriptView *transcript = page->transcriptView();
        QTRY_VERIFY(transcript->isVisible() && transcript->body());
        QVERIFY(transcript->playBar());
        QList<JournalTranscriptRow *> rows = transcript->body()->rows();
        QVERIFY(!rows.isEmpty());
        // A tap on the last block plays the recording from its start.
        JournalTranscriptRow *last = rows.constLast();
        QVERIFY(last->isTappable());
        tap(last);
        HymnAudioPlaybackStore &player = _window->services()->hymnAudioPlaybackStore();
        // The tap only asks for playback. Once the sermon is the current track, the program has
        // its player and the fake can report to it.
        QTRY_VERIFY(player.isCurrentTrack(journalTrackId(_id)));
        // The length reported next is worked out from bytes: 44,100 samples of 2 bytes are 88,200
        // a second, so a file of 882,044 bytes, less its header of 44, would last 10,000 ms.
        QVERIFY(_fake);
        // The recording's length: 16-bit mono samples at 44.1 kHz after the header.
        _fake->emitDuration(qint64(tabsSermonFixture(QStringLiteral("sermon.wav")).size() - 44) * 1000 / 88200);
        const qint64 start = *last->block().startSec;
        // Into its second line, where there is one.
        const QList<JournalTranscriptSegment> &segments = last->block().segments;
        // A block with a single line has no second one to move to, so its own start is used.
        const qint64 heard = segments.size() > 1 ? segments[1].sec : start;
        // Lines are timed in whole seconds and the player reports milliseconds. A line at 12 s
        // gives 12,400, a little way into the line and not on its very edge.
        _fake->emitPosition(heard * 1000 + 400);
        QTRY_VERIFY(last->isHeard());
        QVERIFY(last->markedRange());
        QVERIFY(transcript->cursor().following);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-transcript-following-1280x800.png")));
    }

    void theReferencesLayOutTheSermonsPassages()
    {
        JournalEntryDetailScreen *page = shownTabsPage(*_window, _id);
        QVERIFY(page);
        tap(page->recordingTabs()->grid()->tile(2)->bounce());
        JournalReferencesView *refs = page->referencesView();
        QTRY_VERIFY(refs->isVisible());
        // The two passages come from the text in sermon.txt, as registered in initTestCase; a
        // change to that fixture changes this test.
        QCOMPARE(refs->tiles().size(), 2);
        // Only the start is compared: the passage and minute 0. The seconds are left open, as they
        // depend on how the transcript was timed.
        QVERIFY(refs->tiles()[0]->headline().startsWith(QStringLiteral("Speaker quoted John 3:16  \u00B7  0:")));
        QVERIFY(refs->tiles()[1]->headline().startsWith(QStringLiteral("Speaker quoted Romans 8:28  \u00B7  0:")));
        QCOMPARE(refs->callToAction()->title(), QStringLiteral("Analyze all 2 references together"));
        // The chips are read after this tap, which opens the tile.
        tap(refs->tiles()[1]);
        QCOMPARE(refs->tiles()[1]->chipLabels(),
                 (QStringList{"Listen from here", "Preview", "Reference Weight", "Interpretive Analysis", "Open in Bible"}));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-references-1280x800.png")));

        // Listening from a passage plays the recording from its second.
        HymnAudioPlaybackStore &player = _window->services()->hymnAudioPlaybackStore();
        const int second = *refs->tiles()[1]->passage().timestamp;
        tap(refs->tiles()[1]->chip(QStringLiteral("Listen from here")));
        // The fake has served earlier tests too, so only the last seek counts. Its first member is
        // the position in milliseconds: a passage at 12 s must seek to 12,000.
        QTRY_VERIFY(!_fake->seeks.isEmpty() && _fake->seeks.constLast().first == second * 1000);
        QVERIFY(player.isCurrentTrack(journalTrackId(_id)));

        resizeTabsWindow(*_window, {420, 860});
        tap(refs->toolbar()->selectButton());
        QVERIFY(refs->picking().selecting);
        // While selecting, a tap picks the tile, which brings up the bar with its count.
        tap(refs->tiles()[0]);
        QTRY_VERIFY(refs->selectionBar() && refs->selectionBar()->isVisible());
        QCOMPARE(refs->selectionBar()->countText(), QStringLiteral("1 selected"));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-references-selecting-420x860.png")));
        // The same button ends the selection, so the page is back in its usual state for the next
        // test.
        tap(refs->toolbar()->selectButton());
        QVERIFY(!refs->picking().selecting);
    }

    void aQuizIsWrittenPlayedAndScored()
    {
        // The references test leaves the shared window narrow, so the wide size is set again.
        resizeTabsWindow(*_window, {1280, 800});
        JournalEntryDetailScreen *page = shownTabsPage(*_window, _id);
        QVERIFY(page);
        tap(page->recordingTabs()->grid()->tile(3)->bounce());
        JournalQuizView *quiz = page->quizView();
        QTRY_VERIFY(quiz->isVisible() && quiz->generateButton());
        tap(quiz->generateButton());
        // The view is fetched from the page at each try: the one held before the tap need not be
        // the one that ends up with the player.
        QTRY_VERIFY_WITH_TIMEOUT(page->quizView() && page->quizView()->player(), 20000);
        JournalQuizPlayer *player = page->quizView()->player();
        // The quiz must also be in the store, in a form that decodes, and not just on the screen.
        QVERIFY(JournalQuiz::decode(_window->services()->featureStore<JournalStore>().byId(_id)->quiz));
        // A wrong pick first: red on it, green on the answer, and the why.
        const QList<int> order = player->round().order();
        // The order lists option numbers by their place on screen. With order 2, 0, 3, 1 and
        // answer 2 the right option stands first, so place 1 is picked; with any other answer
        // place 0 is wrong.
        const int wrong = order.indexOf(player->round().question().answer) == 0 ? 1 : 0;
        tap(player->tiles()[wrong]);
        QVERIFY(player->whyPanel());
        QCOMPARE(player->tiles()[wrong]->mark(), JournalQuizOptionTile::Mark::wrong);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-quiz-1280x800.png")));
        // The first question is already answered, so each pass starts with Next. With three
        // questions, two passes answer the second and third correctly, and the third pass reaches
        // the results: 2 of 3.
        while (!player->results()) {
            QTRY_VERIFY_WITH_TIMEOUT(isShown(player->nextButton()), 15000);
            tap(player->nextButton());
            // After the last question Next leads to the results, and there is no further question
            // to read an answer from.
            if (player->results())
                break;
            const int answer = int(player->round().order().indexOf(player->round().question().answer));
            // The tiles are looked up again for each question, and the tap waits until the right
            // one is really shown.
            QTRY_VERIFY_WITH_TIMEOUT(isShown(player->tiles()[answer]), 15000);
            tap(player->tiles()[answer]);
        }
        QCOMPARE(player->results()->scoreText(), QStringLiteral("2 / 3"));
        QCOMPARE(player->results()->line(), QStringLiteral("Solid recall. Review the ones you missed."));
        resizeTabsWindow(*_window, {420, 860});
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-quiz-results-420x860.png")));
        // Back to the wide size for the next test, which sets none itself.
        resizeTabsWindow(*_window, {1280, 800});
    }

    // With no audio device, the recording's Play says so instead of doing nothing.
    void aRecordingWithNoAudioDeviceSaysWhy()
    {
        JournalEntryDetailScreen *page = shownTabsPage(*_window, _id);
        QVERIFY(page && _fake);
        tap(page->recordingTabs()->grid()->tile(0)->bounce());
        QTRY_VERIFY(page->summaryPanel()->isVisible() && page->summaryPanel()->playBar());
        HymnAudioPlaybackStore &player = _window->services()->hymnAudioPlaybackStore();
        // The earlier tests leave the sermon as the current track. It is cleared first, or the
        // last check, that a failed start leaves no current track, would fail for the wrong
        // reason.
        runWithin(player.stopAndClear(), 5s);
        _fake->failSourceWith = QString::fromLatin1(kNoAudioOutputDevice);
        // A failed check returns from the test early. The guard clears the failure on every way
        // out, so the shared fake doesn't go on refusing sources.
        const auto restore = qScopeGuard([this] { _fake->failSourceWith.clear(); });
        tap(page->summaryPanel()->playBar()->button());
        SnackBar *bar = nullptr;
        // The assignment inside the condition is meant: each try looks for the bar again, and the
        // one found is kept for the message check.
        QTRY_VERIFY_WITH_TIMEOUT((bar = SnackBar::shownOver(_window.get())), 10000);
        QCOMPARE(bar->message(), QStringLiteral("Couldn't play the recording: no audio output device."));
        QVERIFY(!player.isCurrentTrack(journalTrackId(_id)));
    }

private:
    // Also the last part of the page's route and the source of the track id, so the tests compare
    // against this one value.
    const QString _id = QStringLiteral("journal-3001");
    // Members are destroyed from the last to the first: the window, then the backend, then the
    // directory with their files. That is the same order as in cleanupTestCase, so it holds even
    // if that didn't finish.
    QTemporaryDir _data;
    std::unique_ptr<BootedBackend> _backend;
    std::unique_ptr<MainWindow> _window;
    LectorioApp *_app = nullptr;
    FakeAudioQueuePlayer *_fake = nullptr;
};

LECTORIO_TEST(JournalTabsBootTest)
#include "journal_tabs_boot_test.moc"
