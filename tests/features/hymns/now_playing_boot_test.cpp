// The app-wide player's docked surfaces from the real boot: the desktop
// panel at the right of the shell and the narrow layout's toaster, over the
// boot's player on a fake platform.

#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/confessions/application/confession_track_ids.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "features/hymns/application/hymn_scores.h"
#include "features/hymns/presentation/now_playing/desktop_now_playing_panel.h"
#include "features/hymns/presentation/now_playing/hymn_audio_toaster.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_controls.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_meta_bar.h"
#include "features/hymns/application/hymn_score_sync.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/now_playing/hymn_toaster_expand_handle.h"
#include "features/hymns/presentation/screens/hymn_now_playing_screen.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "models/library/hymnal_manifest_entry.h"
#include "services/library/hymn_storage_service.h"
#include "support/booted_backend.h"
#include "support/file_bytes.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/function_event_filter.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Looks the scaffold up afresh at each call. A tab and a reader pushed over it each have a
// scaffold of their own, so a pointer kept from before a navigation may name the one now hidden;
// the tests call this again after they move.
TabScaffold *shownNowPlayingScaffold(QWidget &window) { return shownWidgetOf<TabScaffold>(window); }

// The built-in sample score, there on every device.
QString bootedHymnId() { return HymnScores::kSampleHymnId; }

// A hymn in its one piano recording, as the hymn player hands it over.
HymnTrack pianoHymnTrack(const QString &hymnId, const QString &title, const QString &authorLine)
{
    HymnTrack track;
    // The track id and the hymn id differ by the suffix: "our-help" gives the track
    // "our-help#inst", while hymnId stays bare for looking up the sheet and words.
    track.id = hymnId + QStringLiteral("#inst");
    track.hymnId = hymnId;
    track.title = title;
    track.author = authorLine;
    track.kind = QStringLiteral("hymn");
    track.audioUri = QStringLiteral("https://example.org/hymns/") + hymnId + QStringLiteral("-piano.mp3");
    track.instrument = QStringLiteral("Piano");
    // Reads audioUri, so it must follow the line that sets it. The single entry makes the piano
    // both the chosen instrument and the only one on offer.
    track.instrumentUrls = {{QStringLiteral("Piano"), track.audioUri}};
    return track;
}

HymnTrack bootedHymnTrack()
{
    return pianoHymnTrack(bootedHymnId(), QStringLiteral("'Tis Midnight, and on Olive's Brow"),
                          QStringLiteral("William B. Tappan · L.M."));
}

HymnTrack psalterHymnTrack()
{
    return pianoHymnTrack(QStringLiteral("our-help"), QStringLiteral("O God, Our Help in Ages Past"),
                          QStringLiteral("Isaac Watts · C.M."));
}

// The test psalter, installed as a hymnal is, with its Scripture index rows.
void installBootedPsalter()
{
    // Both paths come from the environment: the fixture from the source tree, the target from the
    // documents directory. An unset source directory would leave a path from the root, and the
    // empty read is then caught by the check below.
    const QByteArray psalter =
        readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/hymns/psalter.json"));
    QVERIFY(!psalter.isEmpty());
    const QString path =
        QDir(qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR")).filePath(QStringLiteral("hymnals/psalter/index.compact.json"));
    // absolutePath() drops the file name, so this makes the folder hymnals/psalter and not a
    // folder called index.compact.json.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(writeFileBytes(path, psalter));
    // Waits for the install to end, so a caller can open "our-help" on its next line. Two tests
    // call this within the one boot, so a full run writes the same file and installs the same id
    // twice.
    runToEnd(HymnStorageService::instance().install(
        HymnalManifestEntry{.id = QStringLiteral("psalter"), .name = QStringLiteral("Psalms of the Church"),
                            .shortCode = QStringLiteral("PSA"), .dataPath = path, .installedAt = 1}));
}

HymnTrack bootedLetterTrack()
{
    QStringList sources;
    // Numbered from 1 in the file names, while the player's queue index counts from 0: section 4
    // is index 3. The count of four is what the "Section 4 of 4" check rests on.
    for (int i = 1; i <= 4; ++i)
        sources << QStringLiteral("/letters/ignatius-smyrnaeans-%1.mp3").arg(i);
    return HymnTrack::letter(std::nullopt, QStringLiteral("letter:ignatius-smyrnaeans"), sources,
                             QStringLiteral("Ignatius of Antioch"), QStringLiteral("To the Smyrnaeans"));
}

// Serves the failure message of the width check: 980 and 1200 give "980, 1200", and an empty list
// gives an empty text.
QString listText(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(QStringLiteral(", "));
}

} // namespace

// One booted window serves the whole class. The tests drive the real playback store, feed it
// duration, position and queue index through the fake platform player, and read the result off the
// widgets. The track is cleared after each test, but the route, the window size and installed
// hymnals carry over, so a test that depends on a place goes to "/hymns" first, and one that
// resizes the window puts it back to 1280 by 800.
class NowPlayingBootTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        _backend = std::make_unique<BootedBackend>();
        SupabaseService::instance().resetForTesting();
        ConfessionLibraryService::instance().resetForTesting();
        // Set before the window is built and booted, so that the boot's playback store gets the
        // fake and no real media player is opened.
        setMediaAudioQueuePlayerFactoryForTesting([this] {
            auto player = std::make_unique<FakeAudioQueuePlayer>();
            // Keeps a bare pointer while the ownership goes to whoever asked for the player. A
            // second call of the factory would overwrite it, leaving the tests to drive the newest
            // player.
            _platform = player.get();
            return player;
        });
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        // Written into the same data directory before the boot, so the flag is already set when
        // the app starts.
        PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")))
            ->setBool(BibleCoachmarkFlag::kKey, true);
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
    }

    // The window goes first, while the backend it was booted against still stands. The factory is
    // then emptied because its lambda captures this object, which must not be reached once the
    // class is done.
    void cleanupTestCase()
    {
        _window.reset();
        setMediaAudioQueuePlayerFactoryForTesting({});
        releaseBootedWindow();
        _backend.reset();
        SupabaseService::instance().resetForTesting();
        ConfessionLibraryService::instance().resetForTesting();
    }

    // Qt Test runs this after each test function and each data row, also when a check failed
    // halfway, so a track left playing by one test cannot show a panel or toaster in the next.
    void cleanup()
    {
        if (_window)
            runWithin(_window->services()->hymnAudioPlaybackStore().stopAndClear(), 5s);
    }

    // Walks one scaffold through a hymn, a letter, a confession, a reader and Stop. The panel
    // pointer stays the same throughout while its body changes with the kind of track, so body,
    // controls and sheet are asked for again after each change.
    void desktopPanelDocksWhileATrackPlays()
    {
        MainWindow &window = *_window;
        HymnAudioPlaybackStore &player = window.services()->hymnAudioPlaybackStore();
        TabScaffold *scaffold = nullptr;
        // The assignment sits inside the condition so that each poll repeats the lookup; the long
        // limit covers the first page after the boot.
        QTRY_VERIFY_WITH_TIMEOUT((scaffold = shownNowPlayingScaffold(window)) && scaffold->desktopLayout(), 10000);
        DesktopRailItem *hymns = railItemLabelled(scaffold, QStringLiteral("Hymns"));
        QVERIFY(hymns);
        tap(hymns);
        QTRY_VERIFY(_app->router().location().startsWith(QStringLiteral("/hymns")));
        QTRY_VERIFY(pagesSettledIn(window));
        // Looked up again because the tap on the rail may have changed which tab's scaffold is
        // shown.
        scaffold = shownNowPlayingScaffold(window);
        auto *panel = qobject_cast<DesktopNowPlayingPanel *>(scaffold->nowPlayingPanel());
        QVERIFY(panel);
        QVERIFY(!panel->isVisible());
        // The frame's width with no panel beside it. The checks after the reader and after Stop
        // compare against this number, so it must be read before anything plays.
        const int fullFrame = scaffold->contentFrame()->width();

        runWithin(player.playTrack(bootedHymnTrack()), 10s);
        // The fake reports milliseconds: 192'000 is 3 minutes 12 seconds, shown as "03:12", and
        // 47'000 is shown as "00:47".
        _platform->emitDuration(192'000);
        _platform->emitPosition(47'000);
        // The share of the panel that is out, 0.0 when closed and 1.0 when fully docked. The
        // geometry below holds only at the end of that movement, so it is waited for first.
        QTRY_COMPARE(scaffold->nowPlayingShown(), 1.0);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->width(), DesktopNowPlayingPanel::kWidth);
        // QRect::right() is x plus width minus 1, so a panel flush with the edge of a scaffold
        // 1280 wide ends at 1279.
        QCOMPARE(panel->geometry().right(), scaffold->width() - 1);
        QVERIFY(scaffold->contentFrame()->geometry().right() < panel->x());
        QVERIFY(scaffold->contentFrame()->width() < fullFrame);
        QVERIFY(panel->controls());
        QCOMPARE(panel->controls()->titleText(), QStringLiteral("'Tis Midnight, and on Olive's Brow"));
        QCOMPARE(panel->controls()->positionText(), QStringLiteral("00:47"));
        QCOMPARE(panel->controls()->durationText(), QStringLiteral("03:12"));
        // A hymn not downloaded offers its download beside the title.
        QVERIFY(panel->controls()->downloadButton());
        QTRY_VERIFY(panel->controls()->downloadButton()->isVisible());
        QCOMPARE(panel->controls()->downloadButton()->tip(), QStringLiteral("Download for offline"));
        // The hymn's sheet, following the player, without ask or full screen.
        QTRY_VERIFY_WITH_TIMEOUT(panel->sheet(), 10000);
        QVERIFY(panel->sheet()->views().contains(HymnSheetView::sheet));
        QVERIFY(!panel->sheet()->header()->askButton());
        QVERIFY(!panel->sheet()->header()->fullscreenButton());
        // The position was emitted once, before the sheet was waited for. A cursor past zero shows
        // that those 47 seconds reached the score without another tick from the player.
        QVERIFY(panel->scoreFollow()->cursor()->value() > 0.0);
        QVERIFY(saveSettledShot(window, QStringLiteral("now-playing-panel-1280x800.png")));
        // The engraved sheet fills the panel's width at a size that reads.
        HymnSheetViewSegment *sheetSegment = nullptr;
        for (HymnSheetViewSegment *segment : panel->sheet()->viewSwitch()->segments())
            if (segment->view() == HymnSheetView::sheet)
                sheetSegment = segment;
        // Stays null when the switch offers no sheet segment, which must fail here rather than in
        // the tap.
        QVERIFY(sheetSegment);
        tap(sheetSegment);
        HymnScoreView *score = nullptr;
        QTRY_VERIFY((score = panel->sheet()->findChild<HymnScoreView *>()) && score->isVisible());
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("now-playing-panel-sheet-1280x800.png")));
        // Wider than the panel at that size, the page scrolls sideways.
        QVERIFY(score->scrollArea()->horizontalScrollBar()->maximum() > 0);

        // A letter of four sections, the queue index past its end.
        runWithin(player.playTrack(bootedLetterTrack()), 10s);
        // Four sections have the indexes 0 to 3. Index 7 must be held to the last of them, giving
        // "Section 4 of 4" and not "Section 8 of 4".
        _platform->emitIndex(7);
        auto *queue = qobject_cast<DesktopNowPlayingQueueBody *>(panel->body());
        // The cast is repeated on each poll, as the body seen first may still be that of the hymn.
        QTRY_VERIFY(queue = qobject_cast<DesktopNowPlayingQueueBody *>(panel->body()));
        QTRY_COMPARE(queue->positionText(), QStringLiteral("Section 4 of 4"));

        // A confession: the panel holds its own narration body and no controls.
        QStringList sources{QStringLiteral("/c/1.mp3"), QStringLiteral("/c/2.mp3"), QStringLiteral("/c/3.mp3")};
        runWithin(player.playTrack(HymnTrack::confession(
                              std::nullopt, confessionTrackId(QStringLiteral("westminster-shorter-catechism")),
                              sources, QStringLiteral("Westminster Assembly"),
                              QStringLiteral("Westminster Shorter Catechism"))),
                          10s);
        auto *confession = qobject_cast<DesktopConfessionNowPlaying *>(panel->body());
        QVERIFY(confession);
        QVERIFY(!panel->controls());
        // The confession's text loads apart from its audio, so a started track does not yet mean a
        // document; the section label is waited for after it.
        QTRY_VERIFY_WITH_TIMEOUT(confession->documentLoaded(), 10000);
        QTRY_VERIFY(!confession->view()->sectionLabel().isEmpty());
        QCOMPARE(confession->view()->titleText(), QStringLiteral("Westminster Shorter Catechism"));
        QVERIFY(saveSettledShot(window, QStringLiteral("now-playing-panel-confession-1280x800.png")));

        // The confession reader owns its audio dock: no panel over it.
        _app->router().push(QStringLiteral("/confessions/westminster-shorter-catechism"));
        QTRY_VERIFY(pagesSettledIn(window));
        TabScaffold *reader = shownNowPlayingScaffold(window);
        // The comparison with the tab's scaffold keeps the wait from ending on the page underneath
        // before the reader has taken its place.
        QTRY_VERIFY((reader = shownNowPlayingScaffold(window)) && reader != scaffold);
        QVERIFY(!reader->nowPlayingPanel());
        _app->router().pop();
        QTRY_VERIFY(pagesSettledIn(window));
        // Leaving the reader ended its narration: the tab is back without the panel.
        QVERIFY(!player.currentTrack());
        QVERIFY(!panel->isVisible());
        // Compared without waiting once the pages have settled: coming back from a reader the
        // width must already be whole. After Stop, below, the panel's closing is waited out first.
        QCOMPARE(scaffold->contentFrame()->width(), fullFrame);

        // Stop collapses the panel and gives the page its width back.
        runWithin(player.playTrack(bootedLetterTrack()), 10s);
        QTRY_COMPARE(scaffold->nowPlayingShown(), 1.0);
        QTRY_VERIFY(isShown(panel->stopButton()));
        tap(panel->stopButton());
        QTRY_VERIFY(!player.currentTrack());
        QTRY_COMPARE(scaffold->nowPlayingShown(), 0.0);
        QVERIFY(!panel->isVisible());
        QCOMPARE(scaffold->contentFrame()->width(), fullFrame);
    }

    // A reader that ends its narration as it goes: the tab below comes back at its
    // width without the panel, rather than beside a panel that then closes.
    void aReaderEndingItsNarrationGivesTheTabBelowItsWidthAsItShows_data()
    {
        // The route says which reader to open and the kind which track to play in it. The two must
        // name the same document, and a kind other than "letter" takes the confession track.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("kind");
        QTest::newRow("letter reader") << QStringLiteral("/letters/ignatius-smyrnaeans") << QStringLiteral("letter");
        QTest::newRow("confession reader") << QStringLiteral("/confessions/westminster-shorter-catechism")
                                           << QStringLiteral("confession");
    }
    void aReaderEndingItsNarrationGivesTheTabBelowItsWidthAsItShows()
    {
        QFETCH(QString, route);
        QFETCH(QString, kind);
        MainWindow &window = *_window;
        HymnAudioPlaybackStore &player = window.services()->hymnAudioPlaybackStore();
        // go() is used to start from the tab whatever route the test or row before left behind.
        _app->router().go(QStringLiteral("/hymns"));
        TabScaffold *tab = nullptr;
        QTRY_VERIFY((tab = shownNowPlayingScaffold(window)) && tab->desktopLayout() && pagesSettledIn(window));
        // A panel still closing from an earlier track would make the width read next too small to
        // serve as the measure.
        QTRY_COMPARE(tab->nowPlayingShown(), 0.0);
        const int fullFrame = tab->contentFrame()->width();

        const HymnTrack track = kind == QStringLiteral("letter")
                                    ? bootedLetterTrack()
                                    : HymnTrack::confession(std::nullopt,
                                                            confessionTrackId(QStringLiteral("westminster-shorter-catechism")),
                                                            {QStringLiteral("/c/1.mp3"), QStringLiteral("/c/2.mp3")},
                                                            QStringLiteral("Westminster Assembly"),
                                                            QStringLiteral("Westminster Shorter Catechism"));
        _app->router().push(route);
        TabScaffold *reader = nullptr;
        QTRY_VERIFY((reader = shownNowPlayingScaffold(window)) && reader != tab && pagesSettledIn(window));
        runWithin(player.playTrack(track), 10s);
        QVERIFY(player.currentTrack());
        QVERIFY(!reader->nowPlayingPanel());
        // The tab under the reader keeps its panel's place for the narration, unseen.
        QTRY_COMPARE(tab->nowPlayingShown(), 1.0);
        // The tab's own panel is out although the tab is hidden. This is the state that could show
        // a narrow page for a moment on the way back, so the test makes sure of it before popping.
        QVERIFY(!tab->isVisible());

        // Every width the tab's content frame shows, from the turn the tab shows again.
        QList<int> shownWidths;
        // Two events are needed: Show gives the width the tab comes back with, and Resize gives
        // each later change. Resizes while the tab is hidden are left out, since nobody sees them.
        FunctionEventFilter watch([&](QObject *watched, QEvent *event) {
            if (watched == tab && event->type() == QEvent::Show)
                shownWidths << tab->contentFrame()->width();
            else if (watched == tab->contentFrame() && event->type() == QEvent::Resize && tab->isVisible())
                shownWidths << static_cast<QResizeEvent *>(event)->size().width();
        });
        // Installed only now, with the reader on top, so that the list holds the return alone. Qt
        // drops an event filter when the filter object is destroyed, so the local one needs no
        // removal, even when a check returns early.
        tab->installEventFilter(&watch);
        tab->contentFrame()->installEventFilter(&watch);
        _app->router().pop();
        QTRY_VERIFY(shownNowPlayingScaffold(window) == tab && pagesSettledIn(window));
        QTRY_VERIFY(!player.currentTrack());
        QTRY_COMPARE(tab->nowPlayingShown(), 0.0);
        QVERIFY(!tab->nowPlayingPanel()->isVisible());
        // All recorded widths must equal the full one. With a full width of 1200, the list 1200,
        // 1200 passes and 900, 1200 fails, although the page ends at the right size. An empty list
        // fails too, as then nothing was watched.
        QVERIFY2(!shownWidths.isEmpty() && shownWidths.count(fullFrame) == shownWidths.size(),
                 qPrintable(QStringLiteral("the tab's content showed at widths %1, not only at %2")
                                .arg(listText(shownWidths))
                                .arg(fullFrame)));
    }

    void theReaderShowsTheSheetWithoutPlaying()
    {
        MainWindow &window = *_window;
        // The title travels percent-encoded: %27 is the apostrophe, %20 a space and %2C the comma.
        // The title check below shows that it arrives decoded.
        _app->router().push(QStringLiteral("/hymns/read/") + bootedHymnId() +
                            QStringLiteral("?title=%27Tis%20Midnight%2C%20and%20on%20Olive%27s%20Brow"));
        HymnSheetReaderScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<HymnSheetReaderScreen>(window)) && reader->sheet(), 10000);
        QCOMPARE(reader->titleText(), QStringLiteral("'Tis Midnight, and on Olive's Brow"));
        QCOMPARE(reader->noteText(), QStringLiteral("This hymn's audio is not available right now. Its sheet music and "
                                                    "words are below."));
        // The player was emptied after the test before, so a track here could only come from
        // opening the reader.
        QVERIFY(!window.services()->hymnAudioPlaybackStore().currentTrack());
        reader->sheet()->_select(HymnSheetView::sheet);
        QVERIFY(saveSettledShot(window, QStringLiteral("hymn-sheet-reader-1280x800.png")));
        _app->router().pop();
        QTRY_VERIFY(pagesSettledIn(window));
    }

    void theScreenFollowsTheHymnAndClosesWhenItStops()
    {
        MainWindow &window = *_window;
        HymnAudioPlaybackStore &player = window.services()->hymnAudioPlaybackStore();
        runWithin(player.playTrack(bootedHymnTrack()), 10s);
        _platform->emitDuration(192'000);
        _platform->emitPosition(61'000);
        // The fake adds an entry whenever it is given sources. The count is taken after the first
        // start and before the push, so an equal count afterwards means that nothing was loaded
        // again.
        const qsizetype started = _platform->sourcesSet.size();

        // "play" of the hymn already playing restarts nothing.
        _app->router().push(QStringLiteral("/now-playing?play=") + bootedHymnId());
        HymnNowPlayingScreen *screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<HymnNowPlayingScreen>(window)) && screen->sheet(), 10000);
        QCOMPARE(_platform->sourcesSet.size(), started);
        QVERIFY(screen->topBar());
        QVERIFY(qobject_cast<HymnNowPlayingControls *>(screen->transport()));
        QVERIFY(screen->sheet()->header()->askButton());
        QVERIFY(screen->metaBar());

        // Full screen: the transport goes into the sheet's header and the top bar away.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(screen->sheet()->header()->fullscreenButton()), 15000);
        tap(screen->sheet()->header()->fullscreenButton());
        // The state changes with the tap itself, while the layout follows later; that is why this
        // is checked at once and the layout is waited for.
        QVERIFY(screen->fullscreen());
        // The offscreen display is 800 px square: the window is put back to the 1280 by 800 one it would cover.
        window.showNormal();
        window.resize(1280, 800);
        // Putting the window back to normal must not end the screen's own full-screen state, which
        // the Escape key below still has to leave.
        QTRY_VERIFY(screen->layoutShown().headerTransport);
        // The bars are checked as null pointers: in this layout they are absent, not merely
        // hidden. The sheet must be there again before its header is read.
        QTRY_VERIFY(screen->sheet() && !screen->topBar() && !screen->transport() && !screen->metaBar());
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(!screen->sheet()->header()->askButton());
        QVERIFY(saveSettledShot(window, QStringLiteral("now-playing-fullscreen-1280x800.png")));

        // Back in full screen leaves full screen, not the page.
        QTest::keyClick(screen, Qt::Key_Escape);
        // Checked together with the route's screen below: the same screen object still being shown
        // proves that Escape did not pop the page.
        QVERIFY(!screen->fullscreen());
        QTRY_VERIFY(screen->topBar());
        QVERIFY(shownWidgetOf<HymnNowPlayingScreen>(window) == screen);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(screen->sheet()->header()->fullscreenButton()), 15000);
        tap(screen->sheet()->header()->fullscreenButton());
        QVERIFY(screen->fullscreen());

        // Clearing the player in full screen leaves it and closes the screen once.
        const int depth = int(_app->router().matches().size());
        runWithin(player.stopAndClear(), 5s);
        // Not waited for: by the time the clearing has run, the screen must already have marked
        // itself as closing and left full screen.
        QVERIFY(screen->closing());
        QVERIFY(!screen->fullscreen());
        QTRY_COMPARE(int(_app->router().matches().size()), depth - 1);
        QTRY_VERIFY(!shownWidgetOf<HymnNowPlayingScreen>(window));
        QCOMPARE(int(_app->router().matches().size()), depth - 1);
        window.showNormal();
    }

    void aHymnThatCannotPlayOpensItsReaderOrCloses()
    {
        MainWindow &window = *_window;
        installBootedPsalter();
        // Leaves exactly one match on the stack, which the counts of 2 and 1 below rely on.
        _app->router().go(QStringLiteral("/hymns"));
        QTRY_VERIFY(pagesSettledIn(window));
        // Words but no recording to start here: the reader takes the screen's place.
        _app->router().push(QStringLiteral("/now-playing?play=our-help&instrument=Organ"));
        HymnSheetReaderScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<HymnSheetReaderScreen>(window)) && reader->sheet(), 10000);
        // The screen has redirected, and the reason travels in the audio parameter. It selects the
        // note checked next, which differs from the one shown when the reader is opened without
        // it.
        QCOMPARE(_app->router().location(), QStringLiteral("/hymns/read/our-help?audio=not-on-server"));
        QCOMPARE(reader->noteText(),
                 QStringLiteral("The server has no recording of this hymn yet. Its sheet music and words are below."));
        // The tab and the reader. Three would mean that the reader was put on top of the
        // now-playing screen, and going back would land on a screen with nothing to play.
        QCOMPARE(int(_app->router().matches().size()), 2);
        _app->router().pop();
        QTRY_VERIFY(pagesSettledIn(window));

        // Nothing to read either: the screen closes with the snack bar.
        _app->router().push(QStringLiteral("/now-playing?play=no-such-hymn"));
        QTRY_VERIFY_WITH_TIMEOUT(_app->router().location() == QStringLiteral("/hymns") && pagesSettledIn(window), 10000);
        QCOMPARE(int(_app->router().matches().size()), 1);
        QTRY_VERIFY(shownWidgetOf<SnackBar>(window));
        QCOMPARE(shownWidgetOf<SnackBar>(window)->message(), QStringLiteral("Audio for this hymn isn't available yet."));

        // An id that would reach outside its folder is looked up nowhere: the same.
        _app->router().push(QStringLiteral("/now-playing?play=..%2F..%2Fhymnals"));
        QTRY_VERIFY_WITH_TIMEOUT(_app->router().location() == QStringLiteral("/hymns") && pagesSettledIn(window), 10000);
        // The encoded id reads "../../hymnals" once decoded. It must end on the closing path,
        // without a reader being opened for it.
        QVERIFY(!shownWidgetOf<HymnSheetReaderScreen>(window));
    }

    void narrowWindowsFloatTheToaster()
    {
        MainWindow &window = *_window;
        HymnAudioPlaybackStore &player = window.services()->hymnAudioPlaybackStore();
        // At 700 wide the scaffold gives up its desktop layout. The change is waited for below,
        // since the resize alone does not mean that the page has been laid out anew.
        window.resize(700, 1000);
        _app->router().go(QStringLiteral("/hymns"));
        TabScaffold *scaffold = nullptr;
        QTRY_VERIFY((scaffold = shownNowPlayingScaffold(window)) && !scaffold->desktopLayout());
        QTRY_VERIFY(pagesSettledIn(window));
        auto *toaster = qobject_cast<HymnAudioToaster *>(scaffold->audioToaster());
        // The scaffold holds its toaster even with nothing to show, so the pointer can be taken
        // before the first track; present() and isVisible() tell whether there is a card.
        QVERIFY(toaster);

        // Bible listening has its own sheet: no toaster.
        runWithin(player.playTrack(HymnTrack::bibleChapter(
                              QStringLiteral("psalms"), QStringLiteral("bible:kjv:psalms"),
                              {QStringLiteral("/p/90.mp3"), QStringLiteral("/p/91.mp3")}, 90, QStringLiteral("KJV"),
                              QStringLiteral("Psalms"))),
                          10s);
        // (The card of the hymn stopped before may still be sliding away.)
        QTRY_VERIFY(!toaster->present());
        QVERIFY(!toaster->isVisible());
        // The panel object exists in the narrow layout too, so it is its visibility that is
        // checked and not its absence.
        QVERIFY(!scaffold->nowPlayingPanel()->isVisible());

        runWithin(player.playTrack(bootedLetterTrack()), 10s);
        _platform->emitDuration(300'000);
        _platform->emitPosition(61'000);
        // Present at once, as it follows the track, while being visible and fully revealed comes
        // with the slide and is waited for.
        QVERIFY(toaster->present());
        QTRY_VERIFY(toaster->isVisible() && toaster->revealed() == 1.0);
        HymnToasterCard *card = toaster->card();
        QVERIFY(!card->expandHandle());
        QCOMPARE(card->titleText(), QStringLiteral("To the Smyrnaeans"));
        QCOMPARE(card->secondLineText(), QStringLiteral("Ignatius of Antioch"));
        QVERIFY(card->downloadButton());
        QTRY_VERIFY(card->downloadButton()->isVisible());
        QCOMPARE(card->downloadButton()->tip(), QStringLiteral("Download for offline"));
        // Six pixels from the sides, above the bottom bar.
        QCOMPARE(toaster->x(), HymnAudioToaster::kSideMargin);
        // One margin on each side: with 6 pixels, a scaffold 700 wide gives a toaster of 688.
        QCOMPARE(toaster->width(), scaffold->width() - 2 * HymnAudioToaster::kSideMargin);
        QVERIFY(toaster->geometry().bottom() < scaffold->bottomBar()->y());
        QVERIFY(saveSettledShot(window, QStringLiteral("toaster-letter-700x1000.png")));
        // A letter's card has no expand handle and no screen to open, so a tap on it must leave
        // the route alone.
        test::tap(card);
        QCOMPARE(_app->router().location(), QStringLiteral("/hymns"));

        // A hymn's card opens the now-playing screen: the psalter's hymn, with its Scripture.
        installBootedPsalter();
        runWithin(player.playTrack(psalterHymnTrack()), 10s);
        _platform->emitDuration(192'000);
        _platform->emitPosition(61'000);
        // The card is asked for again instead of using the earlier pointer, as the letter's card
        // may have been replaced. The handle is what tells the hymn's card from the letter's.
        QTRY_VERIFY(toaster->card() && toaster->card()->expandHandle());
        // A hymn's second line puts the instrument before the author line, where the letter's
        // showed the author alone.
        QCOMPARE(toaster->card()->secondLineText(), QStringLiteral("Piano  ·  Isaac Watts · C.M."));
        QTRY_VERIFY(toaster->revealed() == 1.0);
        QVERIFY(saveSettledShot(window, QStringLiteral("toaster-hymn-700x1000.png")));
        tap(toaster->card()->expandHandle());
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/now-playing"));
        HymnNowPlayingScreen *screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<HymnNowPlayingScreen>(window)) && screen->sheet(), 10000);
        QVERIFY(screen->topBar());
        QVERIFY(qobject_cast<HymnNowPlayingControls *>(screen->transport()));
        QVERIFY(screen->metaBar());
        // The chips come from the Scripture rows installed with the psalter and are loaded after
        // the screen opens. The list stands in parentheses because the macro would otherwise split
        // its arguments at the comma inside the braces.
        QTRY_COMPARE_WITH_TIMEOUT(screen->metaBar()->chipLabels(),
                                  (QStringList{QStringLiteral("psalms 90:1-2"), QStringLiteral("psalms 90:4")}), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("now-playing-700x1000.png")));
        // "Collapse" goes back to the page below, where the toaster goes on.
        tap(screen->topBar()->collapseButton());
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/hymns"));

        // Stopping from the card slides it away.
        QTRY_VERIFY((scaffold = shownNowPlayingScaffold(window)) && scaffold->audioToaster() == toaster);
        // The wait above has shown that the scaffold now on view still holds the toaster taken at
        // the start, so the old pointer may be used here.
        tap(toaster->card()->stopButton());
        QTRY_VERIFY(!player.currentTrack());
        QTRY_VERIFY(!toaster->present() && !toaster->isVisible());
        // Gives the shared window back its desktop size for whatever runs next.
        window.resize(1280, 800);
    }

private:
    std::unique_ptr<BootedBackend> _backend;
    // Declared before the window and so destroyed after it: the directory with the preferences is
    // still there while the window goes.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    LectorioApp *_app = nullptr;
    // Not owned here. It is set by the factory during the boot and must not be used once the
    // playback store's player is gone.
    FakeAudioQueuePlayer *_platform = nullptr;
};

// Registers the class with the test program. The moc include after it is needed because a Q_OBJECT
// class defined in a .cpp file has no header for moc's output to be built from.
LECTORIO_TEST(NowPlayingBootTest)
#include "now_playing_boot_test.moc"
