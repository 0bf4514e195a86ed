/*
 * Checks the now-playing sheet and the reader's control bar against a ListeningRig, whose platform
 * is told by hand which file, duration and position is playing. A test that needs a chapter heard
 * installs or names its files, starts playback, builds the widget from rig.services() and compares
 * what it shows with the player. Taps go the other way: they are checked by what they leave in the
 * router, the stores and the list of counted actions. Stores may answer late, so a test waits for
 * the verse or for the audio answer before it reads a widget. The screenshot tests switch to the
 * light palette and end by putting the dark one back, which the others run in.
 */
#include "features/listening/presentation/widgets/bible_now_playing_sheet.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/lexicon_text/presentation/widgets/lexicon_underline_pill.h"
#include "features/lexicon_text/presentation/widgets/reader_control_colors.h"
#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "features/listening/listening_rig.h"
#include "platform/motion_preference.h"
#include "platform/preference_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/bible_theme_palette.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Psalm 134 heard from the installed Psalms 133 to 135, with its second verse sounding.
void playPsalm134(ListeningRig &rig, ListeningPlayer &player)
{
    // Playback starts at chapter 133 as a run of files, so index 1 is the second file, Psalm 134.
    // The duration is 1200 ms and the position 500 ms; at 400 ms a verse, 500 falls in the second
    // stretch, from 400 up to 800, which is verse 2.
    player.playBook(QStringLiteral("psalms"), QStringLiteral("Psalms"), 133);
    player.rig.platform->emitIndex(1);
    player.rig.platform->emitDuration(3 * 400);
    player.rig.platform->emitPosition(500);
    // The cursor may need turns of the event loop to catch up, so the wait is done here and
    // callers can read a sheet or bar straight away. They must have installed chapters 133 to 135
    // beforehand.
    QTRY_COMPARE(player.cursor.activeVerse(), std::optional<int>(2));
    Q_UNUSED(rig);
}

// A bar in a window of the given width, for a translation.
struct BarWindow {
    // Owns the bar: adding it to the window's layout makes the window its parent, so the pointer
    // below lives just as long as this struct and must not be deleted by a test.
    QWidget window;
    BibleReaderControlBar *bar;
    // The width picks the layout under test: at 900 the idle bar has a reading-mode item, at 1280
    // it has none.
    BarWindow(ListeningRig &rig, ListeningPlayer &player, const QString &translation, int width = 900,
              bool insights = true)
    {
        window.resize(width, 200);
        auto *column = new QVBoxLayout(&window);
        bar = new BibleReaderControlBar(rig.services(player));
        column->addWidget(bar);
        column->addStretch(1);
        // The bar stands on John whatever is playing, so the tests that play Psalms also show that
        // the listening pill follows the player's track and not the book on the page.
        BibleReaderControlBarSettings settings{.translationId = translation, .bookId = QStringLiteral("john")};
        if (insights)
            settings.insights = [](std::optional<QRectF>) {};
        bar->setSettings(settings);
        window.show();
    }
};

// Tells whether the answer has arrived, not what it is: an optional holding false still has a
// value. A translation without audio, such as geneva here, therefore ends the wait too, and a test
// does not catch the bar while it is still undecided.
bool audioKnown(ListeningRig &rig, const QString &translation)
{
    return rig.availability.hasAudioIfKnown(translation).has_value();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for its
// namesake, which then runs once per row; the column names and types must match what QFETCH asks
// for, or the run aborts.
class ListeningControlsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Called before every test function and before every row of a table. With animations off,
    // looks can be compared without waiting for a transition to play out.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    // Runs after a failed test as well, so the shared preference does not stay switched off for
    // whatever runs next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    // The text keeps only the decimals a speed needs: 1.0 loses its whole fraction and reads 1x,
    // while 1.25 keeps both digits.
    void speedText_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.0") << 1.0 << QStringLiteral("1x");
        QTest::newRow("1.25") << 1.25 << QStringLiteral("1.25x");
        QTest::newRow("0.75") << 0.75 << QStringLiteral("0.75x");
        QTest::newRow("2.0") << 2.0 << QStringLiteral("2x");
    }
    void speedText()
    {
        QFETCH(double, speed);
        QFETCH(QString, text);
        QCOMPARE(listeningSpeedText(speed), text);
    }

    // One sheet is followed through a session: its first look, a speed change, steps to both
    // neighbouring chapters and a jump ahead. The later checks rely on Psalm 134 still being the
    // chapter heard.
    void theSheetShowsTheChapterAndVerseHeard()
    {
        ListeningRig rig;
        rig.install(QStringLiteral("psalms"), {133, 134, 135});
        playPsalm134(rig, rig.main);
        int closes = 0;
        BibleNowPlayingSheet sheet(rig.services(), [&closes] { ++closes; });
        sheet.resize(600, 400);
        sheet.show();
        QCOMPARE(sheet.titleText(), QStringLiteral("Psalms 134"));
        QCOMPARE(sheet.verseText(), QStringLiteral("Verse 2"));
        QCOMPARE(sheet.speedButton()->text(), QStringLiteral("1x"));
        // The count is that of the whole book, not of the three installed chapters.
        QCOMPARE(sheet.chapterCount(), 150);
        QVERIFY(sheet.controls()->previousButton()->hasAction());
        QVERIFY(sheet.controls()->nextButton()->hasAction());
        // 1200 ms reads as one second; the remaining 200 ms have no place in the text.
        QCOMPARE(sheet.scrubber()->durationText(), QStringLiteral("00:01"));

        // The speed is changed in the store and not through the sheet, so the new button text
        // shows that an open sheet follows the store.
        runWithin(rig.main.rig.store->setSpeed(1.25), 5s);
        QCOMPARE(sheet.speedButton()->text(), QStringLiteral("1.25x"));

        // Both steps count from the chapter heard, not from the router's location. The first tap
        // goes to 134 + 1 = 135; the player still sounds 134, so the second goes to 134 - 1 = 133
        // and not back to 134.
        tap(sheet.controls()->nextButton());
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=psalms&chapter=135&translation=kjv"));
        tap(sheet.controls()->previousButton());
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=psalms&chapter=133&translation=kjv"));

        // Ahead 15 s keeps within the known duration.
        rig.main.rig.platform->seeks.clear();
        // From 500 ms an unchecked jump would land at 15500 ms, far past the end at 1200. With the
        // list of seeks emptied first, the last entry can only come from this tap.
        tap(sheet.controls()->aheadButton());
        QTRY_VERIFY(!rig.main.rig.platform->seeks.isEmpty());
        QVERIFY(rig.main.rig.platform->seeks.last().first <= 3 * 400);
        QCOMPARE(closes, 0);
    }

    // A button has an action only when there is a chapter to go to and a router to take the reader
    // there. John has 21 chapters, so chapter 1 lacks a previous one and chapter 21 a next one.
    void chapterButtonsFollowTheBookAndTheRouter_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("router");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("chapter 1") << QStringLiteral("john") << 1 << true << false << true;
        QTest::newRow("last chapter") << QStringLiteral("john") << 21 << true << true << false;
        // Without an index entry the book's last chapter is unknown, so next is off. Going back
        // from 2 to 1 needs no count, so previous stays on.
        QTest::newRow("book missing from the index") << QStringLiteral("tobit") << 2 << true << true << false;
        // Chapter 3 has neighbours on both sides, so the missing router alone is what turns both
        // buttons off.
        QTest::newRow("no router") << QStringLiteral("john") << 3 << false << false << false;
    }
    void chapterButtonsFollowTheBookAndTheRouter()
    {
        QFETCH(QString, bookId);
        QFETCH(int, first);
        QFETCH(bool, router);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        ListeningRig rig;
        // The track goes straight to the player with a single file path and no installed chapter,
        // which is enough to decide the buttons and leaves the verse line without timing.
        rig.main.rig.play(HymnTrack::bibleChapter(bookId, bibleTrackId(QStringLiteral("kjv"), bookId),
                                                  {QStringLiteral("/tmp/none.mp3")}, first, std::nullopt,
                                                  QStringLiteral("Book")));
        BibleNowPlayingSheet sheet(rig.services(router), [] {});
        // A chapter without timing sounds no verse: a single space holds the line.
        QCOMPARE(sheet.verseText(), QStringLiteral(" "));
        QCOMPARE(sheet.controls()->previousButton()->hasAction(), previous);
        QCOMPARE(sheet.controls()->nextButton()->hasAction(), next);
        // The disabled look is the muted colour.
        QCOMPARE(sheet.controls()->nextButton()->look().iconColour,
                 next ? AppColors::textSecondary() : AppColors::textMuted());
    }

    // The sheet belongs to Bible audio, so it has to end by itself both when playback is cleared
    // and when the player goes over to another kind of track.
    void stoppingOrAnotherKindClosesTheSheet_data()
    {
        QTest::addColumn<bool>("hymn");
        QTest::newRow("stopped") << false;
        QTest::newRow("a hymn starts") << true;
    }
    void stoppingOrAnotherKindClosesTheSheet()
    {
        QFETCH(bool, hymn);
        ListeningRig rig;
        rig.install(QStringLiteral("psalms"), {133, 134, 135});
        playPsalm134(rig, rig.main);
        QWidget window;
        window.resize(1000, 800);
        window.show();
        bool closedWhileOpen = false;
        // The sheet's task does not finish until the sheet is gone, so the change has to come from
        // a timer that fires while runWithin turns the event loop. Finding the sheet first proves
        // that it was open at that moment.
        QTimer::singleShot(30, &window, [&] {
            QVERIFY(window.findChild<BibleNowPlayingSheet *>());
            if (hymn) {
                HymnTrack track;
                track.id = QStringLiteral("hymn:amazing-grace");
                track.kind = QStringLiteral("hymn");
                track.title = QStringLiteral("Amazing Grace");
                // Another file than the chapter's: the player only resumes a track whose file is the current one.
                track.audioUri = BibleAudioStorageService::instance().chapterPathsFrom(QStringLiteral("kjv"),
                                                                                       QStringLiteral("psalms"), 135)
                                     .constFirst();
                rig.main.rig.store->startTrack(track);
            } else {
                // Started without waiting, because this callback already runs inside the loop that
                // runWithin is turning.
                startDetached(rig.main.rig.store->stopAndClear());
            }
            // A failed QVERIFY inside the lambda leaves only the lambda. The flag, checked at the
            // end, shows that the callback got this far and that the sheet did not simply close
            // early.
            closedWhileOpen = true;
        });
        runWithin(showBibleNowPlayingSheet(&window, rig.services()), 10s);
        QVERIFY(closedWhileOpen);
    }

    // A playing Bible track takes the middle over: the lexicon pill and insights step aside, and
    // the listening pill appears if the bar's translation has audio. With geneva, which has none,
    // only the reading mode is left. With no track, audio decides just whether the play button is
    // added.
    void theMiddleFollowsTheStores_data()
    {
        QTest::addColumn<bool>("bibleTrack");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("no track, no audio") << false << QStringLiteral("geneva") << 900
                                            << QStringList{"lexicon-pill", "insights", "reading-mode"};
        QTest::newRow("no track, audio") << false << QStringLiteral("kjv") << 900
                                         << QStringList{"lexicon-pill", "insights", "reading-mode", "listen-play"};
        QTest::newRow("bible track, audio") << true << QStringLiteral("kjv") << 900
                                            << QStringList{"reading-mode", "listen-pill"};
        QTest::newRow("bible track, no audio") << true << QStringLiteral("geneva") << 900 << QStringList{"reading-mode"};
        // Differs from the idle kjv row in width alone, so the missing reading-mode item is down
        // to the 1280 pixels.
        QTest::newRow("desktop shell") << false << QStringLiteral("kjv") << 1280
                                       << QStringList{"lexicon-pill", "insights", "listen-play"};
    }
    void theMiddleFollowsTheStores()
    {
        QFETCH(bool, bibleTrack);
        QFETCH(QString, translation);
        QFETCH(int, width);
        QFETCH(QStringList, items);
        ListeningRig rig;
        rig.install(QStringLiteral("psalms"), {133, 134, 135});
        if (bibleTrack)
            playPsalm134(rig, rig.main);
        BarWindow shown(rig, rig.main, translation, width);
        QTRY_VERIFY(audioKnown(rig, translation));
        QCOMPARE(shown.bar->middleItems(), items);
    }

    // The first and last Old Testament books give the Hebrew letter and a New Testament book the
    // Greek one. A book the lookup does not know falls to the Greek side.
    void glyphs_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("genesis") << QStringLiteral("genesis") << QStringLiteral("א");
        QTest::newRow("malachi") << QStringLiteral("malachi") << QStringLiteral("א");
        QTest::newRow("john") << QStringLiteral("john") << QStringLiteral("α");
        QTest::newRow("unknown") << QStringLiteral("tobit") << QStringLiteral("α");
    }
    void glyphs()
    {
        QFETCH(QString, bookId);
        QFETCH(QString, glyph);
        QCOMPARE(BibleReaderControlBar::glyphFor(bookId), glyph);
    }

    // The label is built from the file index and the position, so it can name a chapter later than
    // the one playback began with.
    void thePillNamesTheChapterAndVerseHeard()
    {
        ListeningRig rig;
        rig.install(QStringLiteral("john"), {3, 4, 5});
        rig.main.playBook(QStringLiteral("john"), QStringLiteral("John"), 3);
        BarWindow shown(rig, rig.main, QStringLiteral("kjv"));
        QTRY_VERIFY(audioKnown(rig, QStringLiteral("kjv")));
        // Index 2 counts from chapter 3, giving chapter 5. At 400 ms a verse, 2500 ms lies 100 ms
        // past the end of the sixth verse, so the seventh is sounding.
        rig.main.rig.platform->emitIndex(2);
        rig.main.rig.platform->emitPosition(6 * 400 + 100);
        QTRY_COMPARE(rig.main.cursor.activeVerse(), std::optional<int>(7));
        // The listen control is this pill only while a Bible track shows there; otherwise it is a
        // circle button. The cast therefore also checks which of the two the bar has put up.
        auto *pill = qobject_cast<ReaderListenPill *>(shown.bar->listenControl());
        QVERIFY(pill);
        QCOMPARE(pill->label(), QStringLiteral("John 5:7"));
        QCOMPARE(pill->spokenLabel(), QStringLiteral("John 5:7. Open full player"));
        QCOMPARE(pill->closeButton()->spokenLabel(), QStringLiteral("Stop listening"));
        QCOMPARE(pill->playPauseButton()->look().icon, QStringLiteral("pause"));

        // Stopping from the pill ends listening and clears the player.
        rig.listen.setListening(true);
        // Clearing the player takes turns of the event loop, so the track is waited for; the
        // listening state and the bar's items are then read at once.
        tap(pill->closeButton());
        QTRY_VERIFY(!rig.main.rig.store->currentTrack().has_value());
        QVERIFY(!rig.listen.listening());
        QCOMPARE(shown.bar->middleItems(), (QStringList{"lexicon-pill", "insights", "reading-mode", "listen-play"}));
    }

    // The counted list grows through the whole test, so the order of the taps is part of what is
    // checked, and a tap added in between changes the later expectations.
    void actionsAreCountedAndDoTheirWork()
    {
        ListeningRig rig;
        BarWindow shown(rig, rig.main, QStringLiteral("kjv"));
        QTRY_VERIFY(shown.bar->listenControl());
        tap(shown.bar->listenControl());
        QVERIFY(rig.listen.listening());

        // The bottom navigation is hidden before each tap so that its state afterwards tells what
        // the tap did: turning reading mode on brings it back, turning it off does not.
        rig.bottomNav.setVisible(false);
        tap(shown.bar->readingModePill());
        QVERIFY(rig.readingMode.active());
        QVERIFY(rig.bottomNav.visible());
        rig.bottomNav.setVisible(false);
        tap(shown.bar->readingModePill());
        QVERIFY(!rig.readingMode.active());
        QVERIFY(!rig.bottomNav.visible());

        tap(shown.bar->lexiconPill());
        QVERIFY(rig.underlines.pinned());
        QVERIFY(shown.bar->lexiconPill()->isOn());
        // Reading mode is counted on both turns, on and off. The entries follow the taps, one for
        // each.
        QCOMPARE(rig.counted, (QStringList{"listen", "reading_mode", "reading_mode", "lexicon_toggle"}));

        // The hint band shows on the first turn-on; its close dismisses it without a count.
        QVERIFY(shown.bar->hintBand()->isVisible());
        QCOMPARE(shown.bar->hintBand()->dismissButton()->toolTip(), QStringLiteral("Dismiss"));
        tap(shown.bar->hintBand()->dismissButton());
        QTRY_VERIFY(!shown.bar->hintBand()->isVisible());
        QCOMPARE(rig.counted.size(), 4);

        // A given listen action replaces turning listening on.
        int listens = 0;
        // The bar's current settings are copied and only the listen action is changed, so
        // translation and book stay as they were. Listening is switched off first, or its earlier
        // value would hide whether this tap turned it on.
        BibleReaderControlBarSettings settings = shown.bar->settings();
        settings.listen = [&listens] { ++listens; };
        rig.listen.setListening(false);
        shown.bar->setSettings(settings);
        tap(shown.bar->listenControl());
        QCOMPARE(listens, 1);
        QVERIFY(!rig.listen.listening());
    }

    // The same button is read before and after new settings, which shows that the bar updates its
    // buttons in place and a pointer to one stays good.
    void chapterButtonsLooks()
    {
        ListeningRig rig;
        BarWindow shown(rig, rig.main, QStringLiteral("kjv"));
        ReaderControlCircleButton *previous = shown.bar->previousButton();
        QVERIFY(!previous->hasAction());
        QVERIFY(previous->toolTip().isEmpty());
        QCOMPARE(previous->look().fill, std::optional<QColor>(AppColors::surface()));

        // Only previous is marked as crossing into another book, so next, which also has an
        // action, serves as the plain case: no book style and the primary icon colour.
        BibleReaderControlBarSettings settings = shown.bar->settings();
        settings.previous = [] {};
        settings.previousTooltip = QStringLiteral("Luke 24");
        settings.previousCrossesBook = true;
        settings.next = [] {};
        shown.bar->setSettings(settings);
        QVERIFY(previous->bookStyled());
        QCOMPARE(previous->toolTip(), QStringLiteral("Luke 24"));
        QVERIFY(!shown.bar->nextButton()->bookStyled());
        QCOMPARE(shown.bar->nextButton()->look().iconColour, AppColors::primary());
    }

    // A theme change recolours every control of the bar at once, with no other change to rebuild it.
    void theBarFollowsATheme_data()
    {
        // The bar holds a different listen control in each state, so each needs its own row to
        // have its colours checked.
        QTest::addColumn<bool>("bibleTrack");
        QTest::newRow("listen button") << false;
        QTest::newRow("listening pill") << true;
    }
    void theBarFollowsATheme()
    {
        QFETCH(bool, bibleTrack);
        ListeningRig rig;
        rig.install(QStringLiteral("psalms"), {133, 134, 135});
        if (bibleTrack)
            playPsalm134(rig, rig.main);
        BarWindow shown(rig, rig.main, QStringLiteral("kjv"));
        QTRY_VERIFY(audioKnown(rig, QStringLiteral("kjv")));
        // The tests run in the dark theme.
        const auto restore = qScopeGuard([] { applyReaderPalette(BibleThemePalette::byId(QStringLiteral("dark"))); });
        // Kept for the comparison below: if both palettes shared one primary colour, the icon
        // checks would pass even on a bar that never changed.
        const QColor darkPrimary = AppColors::primary();
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("light")));
        QVERIFY(AppColors::primary() != darkPrimary);
        if (!bibleTrack) {
            auto *insights = shown.bar->findChild<ReaderInsightsButton *>(QStringLiteral("insights"));
            QVERIFY(insights);
            // Only the first look is waited for. The rest are compared right after it, so a
            // control recoloured in a later pass would fail.
            QTRY_COMPARE(insights->look().iconColour, AppColors::primary());
            QCOMPARE(insights->look().fill, std::optional<QColor>(readerControlFill(false)));
            auto *play = qobject_cast<ReaderControlCircleButton *>(shown.bar->listenControl());
            QVERIFY(play);
            QCOMPARE(play->look().iconColour, AppColors::primary());
            QCOMPARE(play->look().fill, std::optional<QColor>(readerControlFill(false)));
        } else {
            auto *pill = qobject_cast<ReaderListenPill *>(shown.bar->listenControl());
            QVERIFY(pill);
            // The play button turns the usual colours round, with the text colour as its fill and
            // the surface colour as its icon.
            QTRY_COMPARE(pill->playPauseButton()->look().fill, std::optional<QColor>(AppColors::text()));
            QCOMPARE(pill->playPauseButton()->look().iconColour, AppColors::surface());
            QCOMPARE(pill->closeButton()->look().fill, std::optional<QColor>(AppColors::surfaceLight()));
            QCOMPARE(pill->closeButton()->look().iconColour, AppColors::textSecondary());
        }
    }

    // A pin set by the reader is held back while Bible audio plays, not lost: pinned() reads false
    // during playback and true again after the stop, with no second call to setPinned.
    void bibleAudioSuspendsTheUnderlines()
    {
        ListeningRig rig;
        rig.install(QStringLiteral("psalms"), {133, 134, 135});
        BarWindow shown(rig, rig.main, QStringLiteral("kjv"));
        rig.underlines.setPinned(true);
        playPsalm134(rig, rig.main);
        QVERIFY(!rig.underlines.pinned());
        QVERIFY(rig.underlines.suspendedForAudio());
        rig.main.rig.stop();
        QVERIFY(rig.underlines.pinned());
    }

    // The image is taken from the whole window, so it shows the sheet over its parent.
    void screenshotNowPlaying()
    {
        // Applied before any widget is built, so they all start out in light colours.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        ListeningRig rig;
        rig.install(QStringLiteral("psalms"), {133, 134, 135});
        playPsalm134(rig, rig.main);
        QWidget window;
        window.resize(1000, 800);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage shot;
        // Waiting for the sheet blocks until it closes, so the timer takes the picture while it is
        // open and then closes it, which lets the wait below end.
        QTimer::singleShot(80, &window, [&] {
            shot = window.grab().toImage();
            window.findChild<ModalSheet *>()->close();
        });
        runWithin(showBibleNowPlayingSheet(&window, rig.services()), 10s);
        // An image that was never taken has size 0 by 0, so the size check also shows that the
        // timer ran.
        QCOMPARE(shot.size(), QSize(1000, 800));
        QVERIFY(shot.save(screenShotPath(QStringLiteral("now-playing-sheet-light-1000x800.png"))));
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    // Four bars stacked in one window show idle and playing, each with and without audio for the
    // translation.
    void screenshotControlBarStates()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        ListeningRig rig;
        rig.install(QStringLiteral("psalms"), {133, 134, 135});
        // A second player beside rig.main, which stays without a track, lets idle and playing bars
        // stand in the window together.
        ListeningPlayer listening;
        playPsalm134(rig, listening);
        QWidget window;
        window.resize(900, 420);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 12, 0, 12);
        column->setSpacing(6);
        QList<BibleReaderControlBar *> bars;
        const QList<std::pair<ListeningPlayer *, QString>> rows{
            {&rig.main, QStringLiteral("geneva")}, {&rig.main, QStringLiteral("kjv")},
            {&listening, QStringLiteral("kjv")}, {&listening, QStringLiteral("geneva")}};
        // Only the first row's store shows the hint band.
        LexiconUnderlineStore quiet(&PreferenceStore::instance());
        for (const auto &[player, translation] : rows) {
            // The services are fetched anew for each row, so swapping the underline store in one
            // of them leaves the bars already built alone. The list of bars is empty only on the
            // first turn, which sets the first row apart.
            BibleListeningServices services = rig.services(*player);
            if (!bars.isEmpty())
                services.underlines = &quiet;
            auto *bar = new BibleReaderControlBar(services);
            bar->setSettings({.translationId = translation,
                              .bookId = QStringLiteral("psalms"),
                              .previous = [] {},
                              .next = [] {},
                              .nextCrossesBook = true,
                              .nextTooltip = QStringLiteral("Proverbs 1"),
                              .insights = [](std::optional<QRectF>) {}});
            column->addWidget(bar);
            bars.append(bar);
        }
        column->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both answers are needed before the bars settle, as the rows use two translations.
        QTRY_VERIFY(audioKnown(rig, QStringLiteral("kjv")) && audioKnown(rig, QStringLiteral("geneva")));
        // The first turn-on of the underlines brings the hint band.
        rig.underlines.setPinned(true);
        QTRY_VERIFY(bars.at(0)->hintBand()->isVisible());
        QVERIFY(waitUntilSettled(window));
        QCOMPARE(bars.at(0)->middleItems(), (QStringList{"lexicon-pill", "insights", "reading-mode"}));
        QCOMPARE(bars.at(2)->middleItems(), (QStringList{"reading-mode", "listen-pill"}));
        QVERIFY(bars.at(0)->hintBand()->isVisible());
        // The pill takes the width its label asks for, clear of the play button, and takes the pointer there.
        BibleReaderControlBar *playing = bars.at(2);
        auto *pill = qobject_cast<ReaderListenPill *>(playing->listenControl());
        QVERIFY(pill);
        QCOMPARE(pill->label(), QStringLiteral("Psalms 134:2"));
        // The width may grow over several layout passes, so it is waited for; the label and play
        // button are compared only after that.
        QTRY_VERIFY(pill->width() >= pill->sizeHint().width());
        QVERIFY(pill->labelArea()->geometry().right() < pill->playPauseButton()->geometry().left());
        // The bar's mask is in the bar's own coordinates, so the pill's rectangle is moved there
        // before the two are compared.
        const QRect pillInBar(pill->mapTo(playing, QPoint(0, 0)), pill->size());
        // A widget takes the pointer only inside its mask. Nothing may be left of the pill once
        // the mask is taken away from it, or part of the pill would be cut off and let clicks
        // through.
        QTRY_VERIFY(QRegion(pillInBar).subtracted(playing->mask()).isEmpty());
        const QImage shot = window.grab().toImage();
        QCOMPARE(shot.size(), QSize(900, 420));
        QVERIFY(shot.save(screenShotPath(QStringLiteral("reader-control-bar-states-light-900x420.png"))));
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }
};

// A Q_OBJECT class declared in a .cpp needs its moc output included at the end of that same file,
// or its meta-object would be missing.
LECTORIO_TEST(ListeningControlsTest)
#include "listening_controls_test.moc"
