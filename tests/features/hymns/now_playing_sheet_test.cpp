/*
 * Checks how the now-playing sheet chooses what to show: the layout from the window's size, the
 * list of views from what the hymn has, and the current view from a pick, a stored preference or a
 * default. The sheet widget and the reader screen are then run with a real score read from the
 * fixture folder. Tests that touch preferences create the temporary ones first, then the store,
 * then the widgets that use it, so each outlives what depends on it.
 */
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/screens/hymn_now_playing_screen.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"
#include "features/telemetry/application/feature_screen_keys.h"
#include "shared/navigation/router.h"
#include "now_playing_test_routes.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/layout/discard_later.h"
#include "support/file_bytes.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// The folder comes from the environment. With the variable unset the path would begin at
// /old-hundredth/, so it must be set for every test that uses the full score.
QString sheetFixture(const char *file)
{
    return qEnvironmentVariable("LECTORIO_HYMN_SCORES") + QStringLiteral("/old-hundredth/") + QString::fromLatin1(file);
}

// Reads the map and the drawing from disk at each call, so a caller may change its copy, as the
// reader test does with the verse count, without touching another test's score. The lyrics are
// written inline: two verses, each under its own number, with a blank line between.
HymnScore oldHundredth()
{
    return {.lyrics = QStringLiteral("1\nAll people that on earth do dwell,\n\n2\nThe Lord, ye know, is God indeed;"),
            .map = _parseScoreMap(QString::fromUtf8(test::readFileBytes(sheetFixture("score.map.json")))),
            .svg = QString::fromUtf8(test::readFileBytes(sheetFixture("score.svg")))};
}

// The cursor is passed on as a raw pointer and stays the caller's, so tests declare it before the
// sheet that uses it. A null one is enough where the inputs go just to plain functions. Artwork,
// verse and verse count keep their defaults.
HymnNowPlayingSheetInputs inputsOf(const HymnScore &score, HymnScoreFraction *cursor)
{
    return {.svg = score.svg, .map = score.map, .lyrics = score.lyrics, .cursor = cursor};
}

} // namespace

class NowPlayingSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutFollowsTheWindowShape_data()
    {
        // The first two columns are the input and the other four the expected result. QTest
        // matches values to columns by position, so each row must keep this order.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("headerTransport");
        QTest::addColumn<bool>("topBar");
        QTest::addColumn<bool>("metaBar");
        QTest::newRow("short landscape") << QSize(900, 500) << false << true << false << true << false;
        // In these rows the top bar is there exactly when the window is not full screen, and the
        // meta bar exactly when the layout is not compact. The header transport needs more than
        // those two: 900 by 500 in full screen has it, while 540 by 400, also compact and full
        // screen, has not.
        QTest::newRow("short landscape, full screen") << QSize(900, 500) << true << true << true << false << false;
        QTest::newRow("narrow full screen") << QSize(540, 400) << true << true << false << false << false;
        QTest::newRow("portrait") << QSize(700, 1000) << false << false << false << true << true;
        QTest::newRow("tall landscape") << QSize(1280, 800) << false << false << false << true << true;
    }
    void layoutFollowsTheWindowShape()
    {
        QFETCH(QSize, window);
        QFETCH(bool, fullscreen);
        QFETCH(bool, compact);
        QFETCH(bool, headerTransport);
        QFETCH(bool, topBar);
        QFETCH(bool, metaBar);
        // The layout is worked out from the size and the flag alone, so no window has to be shown.
        const HymnNowPlayingLayout layout = HymnNowPlayingLayout::of(window, fullscreen);
        QCOMPARE(layout.compact, compact);
        QCOMPARE(layout.headerTransport, headerTransport);
        QCOMPARE(layout.topBar, topBar);
        QCOMPARE(layout.metaBar, metaBar);
    }

    void collapseGoesBackOrToTheHymns()
    {
        // The router starts on /now-playing with no page beneath it, which is the case where
        // collapsing cannot go back and needs a place of its own to go to.
        std::unique_ptr<Router> router = test::blankPagesRouter(
            {{QStringLiteral("/hymns"), QStringLiteral("hymns")}, {QStringLiteral("/letters"), QStringLiteral("letters")},
             {QStringLiteral("/now-playing"), QStringLiteral("now-playing")}},
            QStringLiteral("/now-playing"));
        HymnNowPlayingTopBar bar(*router);
        QCOMPARE(bar.collapseButton()->spokenLabel(), QStringLiteral("Collapse"));
        // Nothing below: the hymns.
        test::tap(bar.collapseButton());
        QCOMPARE(router->location(), QStringLiteral("/hymns"));
        // A page below: back to it.
        router->go(QStringLiteral("/letters"));
        // push puts now-playing on top of the letters, unlike the router's start above, so there
        // is a page to return to and /hymns is not used.
        router->push(QStringLiteral("/now-playing"));
        test::tap(bar.collapseButton());
        QCOMPARE(router->location(), QStringLiteral("/letters"));
    }

    void viewsFollowWhatTheHymnHas()
    {
        const HymnScore full = oldHundredth();
        // Guards the fixture itself. Without it, a map that failed to load or had no roll would
        // show up further down as a puzzling list of views.
        QVERIFY(full.map && full.map->isUsable() && full.map->roll);
        HymnNowPlayingSheetInputs inputs = inputsOf(full, nullptr);
        // No file is created at this path; naming artwork is enough for the portrait to count.
        inputs.artworkFile = QStringLiteral("/tmp/portrait.png");
        // A usable score leaves the portrait out.
        QCOMPARE(hymnSheetViews(inputs),
                 (QList<HymnSheetView>{HymnSheetView::sheet, HymnSheetView::notes, HymnSheetView::lyrics}));
        // No pick, nothing stored: the note roll.
        QCOMPARE(hymnSheetViewFor(hymnSheetViews(inputs), std::nullopt, std::nullopt), HymnSheetView::notes);
        // The order of preference shows in these calls: a pick wins over the stored view, and the
        // stored view wins over the default. With sheet picked and lyrics stored, the answer is
        // sheet.
        QCOMPARE(hymnSheetViewFor(hymnSheetViews(inputs), std::nullopt, QStringLiteral("lyrics")), HymnSheetView::lyrics);
        QCOMPARE(hymnSheetViewFor(hymnSheetViews(inputs), HymnSheetView::sheet, QStringLiteral("lyrics")),
                 HymnSheetView::sheet);

        // Lyrics and artwork without a score: a stored "notes" falls to the first view.
        HymnNowPlayingSheetInputs bare{.lyrics = full.lyrics, .artworkFile = QStringLiteral("/tmp/portrait.png")};
        // The order of this list matters, since its first entry is the fallback when the stored
        // view is not among them.
        QCOMPARE(hymnSheetViews(bare), (QList<HymnSheetView>{HymnSheetView::lyrics, HymnSheetView::portrait}));
        QCOMPARE(hymnSheetViewFor(hymnSheetViews(bare), std::nullopt, QStringLiteral("notes")), HymnSheetView::lyrics);
        // With no views at all the answer is still sheet, so a caller must look at the list, not
        // at this result, to know whether there is anything to show.
        QCOMPARE(hymnSheetViewFor({}, std::nullopt, QStringLiteral("notes")), HymnSheetView::sheet);
    }

    // A view picked from the keys: before any other turn, the new header and view are shown, the keys on the same segment.
    void aPickedViewIsShownTheTurnItIsPicked()
    {
        test::TempPreferences prefs;
        HymnPreferencesStore preferences;
        HymnScoreFraction cursor;
        HymnNowPlayingSheet sheet(preferences, inputsOf(oldHundredth(), &cursor));
        sheet.resize(900, 600);
        sheet.show();
        sheet.activateWindow();
        // Keyboard focus belongs to the active window. Before activation
        // QApplication::focusWidget() would not return the segment, and the focus checks would
        // fail for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        // Looks the segment up afresh at each call, because picking a view builds a new header and
        // a pointer kept from before could be left dangling. value(1) gives null when there are
        // fewer than two focusable widgets, which the next check catches.
        const auto segment = [&sheet] { return focusableWithin(sheet.viewSwitch()).value(1); };
        QVERIFY(segment());
        segment()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), segment());
        // Nothing runs the event loop between this call and the checks below, so whatever they
        // find visible and focused was made so within the call.
        sheet._select(HymnSheetView::sheet);
        QCOMPARE(sheet.currentView(), HymnSheetView::sheet);
        // The cast gives the braced list one element type, QWidget pointer, which the compiler
        // needs to deduce it.
        for (QWidget *shown : {static_cast<QWidget *>(sheet.header()), sheet.fill(), segment()})
            QVERIFY2(shown->isVisible(), qPrintable(QString::fromLatin1(shown->metaObject()->className())
                                                    + QStringLiteral(" arrived hidden")));
        QCOMPARE(QApplication::focusWidget(), segment());
    }

    void aPickIsStoredOnlyWithAScoreAndForgottenForNewTexts()
    {
        test::TempPreferences prefs;
        HymnPreferencesStore preferences;
        HymnScoreFraction cursor;
        const HymnScore full = oldHundredth();

        // Lyrics only: one view, no switch, and a pick stores nothing.
        HymnNowPlayingSheet lyricsOnly(preferences, {.lyrics = full.lyrics, .cursor = &cursor});
        // With lyrics alone there is nothing to choose between, so picking the one view must leave
        // the preference unset. Otherwise a hymn without a score would decide how later hymns with
        // one open.
        QCOMPARE(lyricsOnly.views(), QList<HymnSheetView>{HymnSheetView::lyrics});
        QVERIFY(!lyricsOnly.viewSwitch());
        QVERIFY(qobject_cast<HymnLyricsView *>(lyricsOnly.fill()));
        lyricsOnly._select(HymnSheetView::lyrics);
        QCOMPARE(preferences.preferredSheetView(), std::nullopt);

        HymnNowPlayingSheet sheet(preferences, inputsOf(full, &cursor));
        sheet.resize(900, 600);
        sheet.show();
        QVERIFY(sheet.viewSwitch());
        // Shares its store with the sheet above. It opens on the note roll because that pick
        // stored nothing; a stored lyrics would have opened the lyrics.
        QCOMPARE(sheet.currentView(), HymnSheetView::notes);
        sheet._select(HymnSheetView::sheet);
        QCOMPARE(sheet.currentView(), HymnSheetView::sheet);
        QVERIFY(sheet.fill()->findChild<HymnScoreView *>());
        // The view changes at once, but the preference is written by a task that may end later, so
        // it is waited for.
        QTRY_COMPARE(preferences.preferredSheetView(), std::optional<QString>(QStringLiteral("sheet")));
        // Another view stored elsewhere does not override the pick on this sheet.
        runWithin(preferences.setPreferredSheetView(QStringLiteral("lyrics")), 2s);
        QCOMPARE(sheet.currentView(), HymnSheetView::sheet);

        // New lyrics forget the pick: the stored view shows.
        HymnNowPlayingSheetInputs changed = inputsOf(full, &cursor);
        // The store now says lyrics while the pick says sheet, so the view after setInputs tells
        // which one was followed.
        changed.lyrics = QStringLiteral("1\nPraise God, from whom all blessings flow;");
        sheet.setInputs(changed);
        QCOMPARE(sheet.currentView(), HymnSheetView::lyrics);

        // A verse alone moves in place: the same fill, the label follows.
        QWidget *fill = sheet.fill();
        // Compares the widget's address before and after: a move to another verse must not rebuild
        // the view, while the new lyrics above were a change of text.
        changed.verse = 2;
        changed.verseCount = 4;
        sheet.setInputs(changed);
        QCOMPARE(sheet.fill(), fill);
        QCOMPARE(sheet.header()->verseText(), QStringLiteral("Verse 2 of 4"));
        // Verse 2 is still set, but a count of one hides the label.
        changed.verseCount = 1;
        sheet.setInputs(changed);
        QCOMPARE(sheet.header()->verseText(), QString());
    }

    void readerShowsTheStillSheetOrWhyNot()
    {
        test::TempPreferences prefs;
        HymnPreferencesStore preferences;
        std::unique_ptr<Router> pages =
            test::blankPagesRouter({{QStringLiteral("/hymns"), QStringLiteral("hymns")}}, QStringLiteral("/hymns"));
        Router &router = *pages;
        QStringList asked;
        // Builds loaders that answer from memory. Each id looked up is noted in asked, which is
        // captured by reference and so is declared before the screens. The score is copied into
        // the loader, so it may be a temporary at the call.
        const auto sources = [&asked](std::optional<HymnScore> score, bool offline) {
            return HymnSheetReaderScreen::Sources{
                .loadScore = [&asked, score](QString id) -> QCoro::Task<HymnScore> {
                    asked << id;
                    co_return score.value_or(HymnScore{});
                },
                .isOffline = [offline]() -> QCoro::Task<bool> { co_return offline; }};
        };

        // Lyrics only, offline, no title.
        HymnSheetReaderScreen lyrics(QStringLiteral("o-god-our-help"), std::nullopt, router, preferences,
                                     sources(HymnScore{.lyrics = QStringLiteral("1\nO God, our help in ages past,")},
                                             true));
        QTRY_VERIFY(lyrics.scoreLoaded());
        QCOMPARE(lyrics.titleText(), QStringLiteral("Hymn"));
        // The offline answer comes from a separate task, so the note is waited for on its own,
        // after the score.
        QTRY_COMPARE(lyrics.noteText(), QStringLiteral("You are offline and this hymn's audio is not downloaded. Its "
                                                       "sheet music and words are on this device."));
        QVERIFY(lyrics.sheet());
        QCOMPARE(lyrics.sheet()->currentView(), HymnSheetView::lyrics);
        QVERIFY(!lyrics.sheet()->viewSwitch());

        // A score whose map counts one verse: no verse label; online wording.
        HymnScore one = oldHundredth();
        // The lyrics still hold two verses, so the missing label follows the count declared in the
        // map and not the text.
        one.map->declaredVerseCount = 1;
        HymnSheetReaderScreen scored(QStringLiteral("old-hundredth"), QStringLiteral("Old Hundredth"), router,
                                     preferences, sources(one, false));
        QTRY_VERIFY(scored.sheet());
        QCOMPARE(scored.titleText(), QStringLiteral("Old Hundredth"));
        QCOMPARE(scored.sheet()->header()->verseText(), QString());
        QCOMPARE(scored.noteText(), QStringLiteral("This hymn's audio is not available right now. Its sheet music "
                                                   "and words are below."));

        // Opened in place of audio that did not play: the note says why.
        const QList<std::pair<RecordingBlock, QString>> reasons{
            {RecordingBlock::noAccountServer, QStringLiteral("This copy has no account server to play this hymn's audio from.")},
            {RecordingBlock::noServer, QStringLiteral("The server can't be reached for this hymn's audio.")},
            {RecordingBlock::notOnServer, QStringLiteral("The server has no recording of this hymn yet.")},
            {RecordingBlock::noAudioDevice, QStringLiteral("There is no audio device to play this hymn on.")}};
        // One screen is used for all the reasons, so each call must replace the previous note
        // rather than add to it. The closing sentence is the same for each.
        for (const auto &[why, words] : reasons) {
            scored.showAudioMissing(why);
            QCOMPARE(scored.noteText(), words + QStringLiteral(" Its sheet music and words are below."));
        }

        // Nothing saved, and an id that would leave its folder is never looked up.
        asked.clear();
        HymnSheetReaderScreen nothing(QStringLiteral("../../etc"), std::nullopt, router, preferences,
                                      sources(oldHundredth(), false));
        QTRY_VERIFY(nothing.scoreLoaded());
        // The loader would have returned a full score if asked. An empty record together with no
        // sheet shows that the id was turned down before the lookup, while the screen still
        // finishes loading and shows its empty text.
        QVERIFY(asked.isEmpty());
        QVERIFY(!nothing.sheet());
        QVERIFY(nothing.emptyText().startsWith(QStringLiteral("Nothing is saved on this device for this hymn yet.")));
        // Telemetry counts the reader with the hymn pages.
        QCOMPARE(featureScreenKey(QStringLiteral("/hymns/read/old-hundredth")), std::optional<QString>(QStringLiteral("hymns")));
    }
};

LECTORIO_TEST(NowPlayingSheetTest)
#include "now_playing_sheet_test.moc"
