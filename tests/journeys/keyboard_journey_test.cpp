/*
 * Drives the app's main window through key presses, clicks and typed text, and checks the state
 * that the widgets, the reading preferences and the journey's location show afterwards. Each test
 * class has one slot that boots a journey and then works as one chain: a step starts from the
 * screen, focus and selection the step before it left, so steps can't be reordered freely. State
 * that settles through the event loop is awaited with the QTRY macros, which poll until a timeout,
 * while plain QVERIFY and QCOMPARE are for what must already hold. A failed check returns from the
 * slot, so the rest of its chain doesn't run. The macros and constants at the end tie each class
 * to a stage name.
 */
#include "journey_boot.h"
#include "journey_keys.h"
#include "journey_reader.h"
#include "journey_settings.h"
#include "journey_trivia.h"

#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reader_books_panel_button.h"
#include "features/bible_search/presentation/widgets/bible_search_view.h"
#include "features/passage_picker/presentation/widgets/bible_passage_picker.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/widgets/paths_continue_card.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_sentence_parts.h"
#include "features/settings/presentation/screens/settings_keyboard_screen.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "platform/preference_store.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/effects/focus_ring.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/test_registry.h"

#include <QDir>
#include <QLineEdit>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Null when the window holds no ring. The callers dereference the result at once, so they rely on
// a booted window having one; a ring that is put away is still found, with a null target().
FocusRing *focusRingOf(QWidget &window) { return window.findChild<FocusRing *>(); }

// The reader's next-chapter arrow beside the text.
ReaderControlCircleButton *nextArrow(QWidget &window)
{
    // Previous and next arrows share one class, so position tells them apart. Each origin is
    // mapped to window coordinates, because x() alone is relative to the parent. With visible
    // arrows at 40 and 1200, the one at 1200 wins; with a single visible arrow, that one is
    // returned whichever way it points.
    ReaderControlCircleButton *rightmost = nullptr;
    // findChildren also returns hidden widgets, such as those of a page not on show, hence the
    // visibility test before positions are compared.
    for (ReaderControlCircleButton *arrow : window.findChildren<ReaderControlCircleButton *>())
        if (arrow->isVisible() && (!rightmost || arrow->mapTo(&window, QPoint(0, 0)).x() >
                                                     rightmost->mapTo(&window, QPoint(0, 0)).x()))
            rightmost = arrow;
    // Null while no arrow is visible, which is why callers retry the lookup until it yields one.
    return rightmost;
}

// Folds "no picker exists" and "a picker exists but is hidden" into null, so a closed check passes
// whether closing destroys the widget or only hides it.
BiblePassagePicker *shownPicker(QWidget &window)
{
    // findChild looks through the whole widget tree and returns one match, so this presumes the
    // window holds no second picker that could hide the shown one.
    BiblePassagePicker *picker = window.findChild<BiblePassagePicker *>();
    return picker && picker->isVisible() ? picker : nullptr;
}

// Standard keys such as ZoomIn or Find stand for different chords on different platforms. Taking a
// QKeySequence lets a test press whatever the platform binds.
void pressChordOnWindow(QWidget &window, const QKeySequence &keys)
{
    // Only the first chord of the sequence is sent, so a sequence of several chords would be cut
    // short. It must hold at least one: an empty sequence gives no key to press.
    const QKeyCombination chord = keys[0];
    pressKeyOnWindow(window, chord.key(), chord.keyboardModifiers());
}

} // namespace

// The reader and the window by keyboard alone: chapters turn with the arrow keys, Tab reaches
// the controls with a ring around the focused one and Enter uses it, the standard keys search,
// zoom, go back, close and quit, and Settings lists them.
class KeyboardJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theKeysDoWhatTheListSays()
    {
        // Has to come before the journey boots on the same data path. KeyboardWelcomeJourney
        // leaves this call out and meets the welcome screen instead of the reader.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        // The longer limit leaves room for the first chapter to load; QTRY_VERIFY without one
        // gives up after five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);

        // Right and Left turn the chapter.
        pressKeyOnWindow(window, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 2, 1), 20000);
        pressKeyOnWindow(window, Qt::Key_Left);
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);

        // Tab reaches the next-chapter arrow, drawn with the ring; Enter uses it.
        ReaderControlCircleButton *arrow = nullptr;
        // The assignment sits inside the condition so that every retry looks the arrow up again.
        // The inner parentheses mark it as an intended assignment and not a comparison.
        QTRY_VERIFY((arrow = nextArrow(window)));
        JOURNEY_CHECK(tabTo(window, arrow));
        // Focus and ring are separate things: tabTo moves the focus, and this confirms that the
        // ring followed to the same widget.
        QTRY_COMPARE(focusRingOf(window)->target(), arrow);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("focus-ring-reader-1280x800.png")));
        pressKeyOnWindow(window, Qt::Key_Return);
        // Chapter 2 also shows that Enter went to the next arrow, since the previous arrow could
        // not lead from Genesis 1 to 2.
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 2, 1), 20000);
        // A click puts the ring away.
        QTRY_VERIFY((arrow = nextArrow(window)));
        JOURNEY_CLICK(window, arrow);
        // The ring widget stays in the window; only its target is cleared, so null here means that
        // nothing is ringed.
        QTRY_VERIFY(!focusRingOf(window)->target());
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 3, 1), 20000);

        // A word tapped opens the verse pane; Escape closes it and hands the keys back to the text,
        // not to a control elsewhere or to one no longer shown: Right turns the chapter.
        BibleScreen *reader = nullptr;
        // This pointer is used again for the books button and the picker opened from the title, so
        // the same reader has to stay alive through the chapter turns in between.
        QTRY_VERIFY((reader = readerShowing(window, QStringLiteral("genesis"), 3, 1)));
        QTRY_VERIFY(pagesSettledIn(window));
        JOURNEY_CHECK(tapWordOnWindow(window, *reader, QStringLiteral("genesis:3:1"), QStringLiteral("serpent")));
        // isOpen() alone could be true while the pane is still changing width. Waiting for both
        // keeps Escape from landing in the middle of the movement; the closing check below waits
        // the same way.
        QTRY_VERIFY(reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing());
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing());
        // Read once and not retried: when the pane has finished closing, the focus must already be
        // in place.
        QWidget *focused = QApplication::focusWidget();
        // Two outcomes pass: the reader itself has the focus, or a visible descendant of it has. A
        // hidden descendant fails, as keys sent to a control the user can't see would seem lost.
        // The message names the widget that held the focus.
        QVERIFY2(focused == reader || (focused && reader->isAncestorOf(focused) && focused->isVisible()),
                 qPrintable(focused ? describeWidget(focused) : QStringLiteral("nothing has the focus")));
        QVERIFY(saveSettledShot(window, QStringLiteral("focus-after-escape-journey-1280x800.png")));
        pressKeyOnWindow(window, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 4, 1), 20000);

        // The books panel opened from the reader's header closes on Escape, as the list says.
        TabScaffold *scaffold = journey.scaffold();
        // Taken from the reader found for chapter 3, although chapter 4 now shows, so this also
        // relies on the reader and its header being kept when the chapter turns.
        ReaderBooksPanelButton *books = reader->header()->booksButton();
        QTRY_VERIFY(books->isVisible());
        JOURNEY_CLICK(window, books);
        QTRY_VERIFY(scaffold->desktopBiblePanelVisible() && scaffold->biblePanel()->isVisible());
        QTRY_VERIFY(pagesSettledIn(window));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!scaffold->desktopBiblePanelVisible());
        // Not retried, unlike the line before: once the scaffold says the panel is closed, the
        // widget must be hidden too.
        QVERIFY(!scaffold->biblePanel()->isVisible());

        // The zoom keys change the reading text size.
        ReadingPreferencesStore &reading = window.services()->readingPreferencesStore();
        // The starting size is read and not assumed, so the checks hold for any default that has
        // room to grow by one. Starting from 18, ZoomIn must give 19 and Ctrl+Minus 18 again,
        // which leaves the preference as it was.
        const double size = reading.fontSize();
        pressChordOnWindow(window, QKeySequence(QKeySequence::ZoomIn));
        QTRY_COMPARE(reading.fontSize(), size + 1);
        pressKeyOnWindow(window, Qt::Key_Minus, Qt::ControlModifier);
        QTRY_COMPARE(reading.fontSize(), size);

        // Find opens the passage search; Escape closes it, and so does Close.
        pressChordOnWindow(window, QKeySequence(QKeySequence::Find));
        BiblePassagePicker *picker = nullptr;
        // The picker is assigned first, and its stage is read only if it is non-null. The stage
        // matters because the picker can also open on its book list, as it does from the title
        // further down.
        QTRY_VERIFY_WITH_TIMEOUT((picker = shownPicker(window)) && picker->state().stage == PickerStage::search, 10000);
        // The field takes the keys at once: the user types without clicking it first.
        QTRY_VERIFY(picker->searchView());
        // Sent to the window and not to the field, so the text arrives only if the picker has
        // already given its search field the focus.
        typeOnWindow(window, QStringLiteral("love"));
        QTRY_COMPARE(picker->searchView()->field()->text(), QStringLiteral("love"));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownPicker(window));
        pressChordOnWindow(window, QKeySequence(QKeySequence::Find));
        // The picker has to be seen open again first; otherwise the check after Close would pass
        // without Close having done anything.
        QTRY_VERIFY_WITH_TIMEOUT(shownPicker(window), 10000);
        pressChordOnWindow(window, QKeySequence(QKeySequence::Close));
        QTRY_VERIFY(!shownPicker(window));
        // Opened from the title on its book list, the picker takes what is typed into its search.
        QString why;
        BiblePassagePicker *fromTitle = openPickerOnWindow(window, *reader, &why);
        QVERIFY2(fromTitle, qPrintable(why));
        // Fixes the starting point: on the list stage the typing below must itself bring up the
        // search view. Comparing the whole word then proves that the first letter, which caused
        // the switch, was not lost.
        QCOMPARE(fromTitle->state().stage, PickerStage::list);
        typeOnWindow(window, QStringLiteral("love"));
        QTRY_VERIFY(fromTitle->searchView());
        QTRY_COMPARE(fromTitle->searchView()->field()->text(), QStringLiteral("love"));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownPicker(window));

        // Return uses the rail entry Tab reached, as Space does.
        DesktopRailItem *topics = railItemLabelled(journey.scaffold(), QStringLiteral("Topics"));
        QVERIFY(topics);
        JOURNEY_CHECK(tabTo(window, topics));
        QTRY_COMPARE(focusRingOf(window)->target(), topics);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(journey.location().startsWith(QStringLiteral("/topics")));

        // Settings lists the keys; Back (Alt+Left) and the mouse's Back button go back.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Topics")));
        QTRY_VERIFY(journey.location().startsWith(QStringLiteral("/topics")));
        DesktopUtilityMenuButton *account = journey.scaffold()->rail()->accountButton();
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Settings"));
        SettingsRow *keyboardRow = nullptr;
        // The lambda runs again on each try, because the rows appear only once Settings is built.
        // Hidden rows are skipped, and keyboardRow stays null until a visible title matches.
        QTRY_VERIFY([&] {
            for (SettingsRow *row : window.findChildren<SettingsRow *>())
                if (row->isVisible() && row->title() == QStringLiteral("Keyboard Shortcuts"))
                    keyboardRow = row;
            return keyboardRow != nullptr;
        }());
        // The click goes to a place in the window, so a row below the fold has to be scrolled into
        // sight first.
        QVERIFY(scrollIntoViewOnWindow(window, keyboardRow));
        JOURNEY_CLICK(window, keyboardRow);
        SettingsKeyboardScreen *list = nullptr;
        QTRY_VERIFY((list = shownWidgetOf<SettingsKeyboardScreen>(window)));
        const QList<QPair<QString, QString>> rows = list->rows();
        // Keyed by title so the checks don't depend on row order. A title that is absent yields an
        // empty string, which fails the comparisons below without stopping the program.
        const QHash<QString, QString> keys(rows.cbegin(), rows.cend());
        QCOMPARE(keys.value(QStringLiteral("Quit Lectorio")), QStringLiteral("Ctrl+Q"));
        // An action may list several chords joined by " or ". Splitting and matching a whole entry
        // means "Ctrl+F or F11" passes while "Shift+F11" does not.
        QVERIFY2(keys.value(QStringLiteral("Full screen")).split(QStringLiteral(" or ")).contains(QStringLiteral("F11")),
                 qPrintable(keys.value(QStringLiteral("Full screen"))));
        QCOMPARE(keys.value(QStringLiteral("Back")), QStringLiteral("Alt+Left or the mouse's Back button"));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("shortcuts-list-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("keyboard")));
        // First of two steps back: the key chord leaves the list for Settings, then the mouse
        // button leaves Settings for Topics. Checking that the list is gone as well proves that
        // the page changed.
        pressKeyOnWindow(window, Qt::Key_Left, Qt::AltModifier);
        QTRY_VERIFY(shownWidgetOf<SettingsScreen>(window) && !shownWidgetOf<SettingsKeyboardScreen>(window));
        // Sent to the native window handle, not to a widget, so the press takes the route of a
        // real mouse event. The point is the middle of a 1280x800 window.
        QTest::mouseClick(window.windowHandle(), Qt::BackButton, {}, QPoint(640, 400));
        QTRY_VERIFY(journey.location().startsWith(QStringLiteral("/topics")));

        // Full screen and back.
        pressKeyOnWindow(window, Qt::Key_F11);
        QTRY_VERIFY(window.isFullScreen());
        // The offscreen platform takes the activation away on the state change; a desktop's keeps it.
        window.activateWindow();
        // The second F11 is pressed only once the window is active again, since shortcuts answer
        // in the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pressKeyOnWindow(window, Qt::Key_F11);
        QTRY_VERIFY(!window.isFullScreen());

        // Close puts the docked assistant away from its own field; Quit works from there too.
        DesktopAssistantPanel *docked = nullptr;
        // The first pass closes the assistant with Close. The second opens it again, focuses its
        // field and breaks out, so that Quit below is pressed with the assistant open and its
        // field holding the keys.
        for (const bool quit : {false, true}) {
            JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Assistant")));
            QTRY_VERIFY((docked = shownWidgetOf<DesktopAssistantPanel>(window)));
            JOURNEY_CLICK(window, docked->panel()->input()->field());
            QTRY_VERIFY(docked->panel()->input()->field()->hasFocus());
            if (quit)
                break;
            pressChordOnWindow(window, QKeySequence(QKeySequence::Close));
            QTRY_VERIFY(!shownWidgetOf<DesktopAssistantPanel>(window));
        }
        pressKeyOnWindow(window, Qt::Key_Q, Qt::ControlModifier);
        // Has to stay the last check, because no window is left to drive afterwards.
        QTRY_VERIFY(!window.isVisible());
    }
};

// The ring in the dark palette, for a user who chose it earlier.
class KeyboardDarkJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRingShowsInTheDark()
    {
        Journey::markPastFirstRun(journeyDataPath());
        // Written to the preferences file before the journey is built on the same path, so that
        // boot finds the choice as one saved in an earlier run. The themeId() check below confirms
        // that it was picked up, without which the dark shot would prove nothing.
        PreferenceStore::open(QDir(journeyDataPath()).filePath(QStringLiteral("preferences.sqlite")))
            ->setString(QStringLiteral("reading_theme_id"), QStringLiteral("dark"));
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);
        QCOMPARE(window.services()->readingPreferencesStore().themeId(), QStringLiteral("dark"));
        ReaderControlCircleButton *arrow = nullptr;
        QTRY_VERIFY((arrow = nextArrow(window)));
        JOURNEY_CHECK(tabTo(window, arrow));
        QTRY_COMPARE(focusRingOf(window)->target(), arrow);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("focus-ring-dark-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("keyboard-dark")));
    }
};

// A trivia round by keyboard: with an answer picked, Enter checks it, and Enter again continues.
class KeyboardTriviaJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterChecksThenContinues()
    {
        std::unique_ptr<Journey> booted = bootPastFirstRun();
        QVERIFY(booted);
        // Only a reference: booted owns the journey and has to stay in scope until the slot ends.
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Paths")));
        TriviaSessionScreen *round = openTriviaRound(window, QStringLiteral("genesis"), 2);
        QVERIFY(round);
        pickRightAnswer(window, round);
        // A failed QVERIFY inside a helper returns from the helper only. Without this test the
        // slot would go on pressing keys with no answer picked and report misleading failures.
        if (QTest::currentTestFailed())
            return;
        pressKeyOnWindow(window, Qt::Key_Return);
        // Waits until the bar has fully risen, not merely until it exists, so that the next Enter
        // isn't pressed during the animation. The pointer is tested first, as there is no bar
        // before the check.
        QTRY_VERIFY(round->resultBar() && round->resultBar()->rise() == 1.0);
        const int index = round->index();
        // The keypad's Enter is a different key code from Return. Using one for checking and the
        // other for continuing covers both.
        pressKeyOnWindow(window, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(round->index(), index + 1);
        QVERIFY(!round->resultBar());
        QVERIFY(journey.saveScreen(QStringLiteral("keyboard-trivia")));
    }
};

// A trivia round's answers by their letters and numbers.
class KeyboardTriviaLettersJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // As the round arrives, an answer's letter or number picks it, with no click or Tab first.
    void lettersAndNumbersPickAnswers()
    {
        std::unique_ptr<Journey> booted = bootPastFirstRun();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Paths")));
        TriviaSessionScreen *round = openTriviaRound(window, QStringLiteral("genesis"), 2);
        QVERIFY(round);
        QTRY_VERIFY(pagesSettledIn(window));
        // Letters count from A as 0 and digits from 1, so B gives position 1 and the digit 1 gives
        // position 0. Neighbouring entries have different positions, so a key that does nothing
        // can't pass on the pick left by the key before it.
        const QList<std::pair<Qt::Key, int>> keys{{Qt::Key_B, 1}, {Qt::Key_1, 0}, {Qt::Key_D, 3}, {Qt::Key_3, 2}};
        for (const auto &[key, position] : keys) {
            const QStringList options = round->questionView()->content().options;
            // Guards at() below, which must not go past the end. Since D stands for position 3,
            // the question needs at least four options.
            QVERIFY(position < options.size());
            pressKeyOnWindow(window, key);
            // picked() is optional, and an empty one never equals a string, so this waits until
            // something is picked and it is the right text.
            QTRY_VERIFY2(round->picked() == options.at(position),
                         qPrintable(QStringLiteral("key %1 picked %2; the focus is on %3")
                                            .arg(QKeySequence(key).toString(), round->picked().value_or(QStringLiteral("nothing")),
                                                 QApplication::focusWidget() ? describeWidget(QApplication::focusWidget())
                                                                             : QStringLiteral("nothing"))));
        }
        // The picked answer is checked with Return, and a letter no longer changes it.
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(round->resultBar() && round->resultBar()->rise() == 1.0);
        // The last key of the loop was 3, so position 2 is the picked answer here. A would move it
        // to position 0, which is how a letter still taking effect after the check would show.
        const std::optional<QString> checked = round->picked();
        pressKeyOnWindow(window, Qt::Key_A);
        QCOMPARE(round->picked(), checked);
        // Continue, then the next question's letter.
        const int index = round->index();
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_COMPARE(round->index(), index + 1);
        // The index can change before the new question has come to rest, so the letter waits for
        // the page.
        QTRY_VERIFY(pagesSettledIn(window));
        pressKeyOnWindow(window, Qt::Key_A);
        // The options are read again from the view because the question has changed; those from
        // the loop belong to the earlier one.
        QTRY_COMPARE(round->picked(), std::optional<QString>(round->questionView()->content().options.value(0)));
        QVERIFY(saveSettledShot(window, QStringLiteral("trivia-answer-by-letter-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("keyboard-trivia-letters")));
    }
};

// Tab on every screen of the rail meets only controls a user sees, in one round; the switches
// and a trivia round's answers are among them and Space uses them.
class KeyboardTabStopsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyStopIsAControl()
    {
        std::unique_ptr<Journey> booted = bootPastFirstRun();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        // Complaints are gathered over all the screens and judged once after Settings, so a single
        // run reports every screen at fault and not just the first.
        QStringList bad;
        for (const char *label : {"Bible", "Paths", "Topics", "Studies", "Journal", "Analyze", "Lexicon", "Devotional",
                                  "Hymns", "Letters", "Libraries", "Creeds"}) {
            JOURNEY_CHECK(journey.clickRailEntry(QString::fromLatin1(label)));
            QTRY_VERIFY(pagesSettledIn(window));
            // An empty string means that the walk met no bad stop. Anything else is filed under
            // the screen's label.
            if (const QString stops = badTabStops(window); !stops.isEmpty())
                bad << QString::fromLatin1(label) + QStringLiteral(":\n") + stops;
        }

        // Settings' switches, Show Widget among them.
        DesktopUtilityMenuButton *account = journey.scaffold()->rail()->accountButton();
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Settings"));
        SettingsToggleRow *show = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((show = toggleRowTitled(window, QStringLiteral("Show Widget"))), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        if (const QString stops = badTabStops(window); !stops.isEmpty())
            bad << QStringLiteral("Settings:\n") + stops;
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
        QVERIFY(scrollIntoViewOnWindow(window, show->toggle()));
        // The switch's starting position is read, not assumed: Space must turn it to the opposite,
        // whichever that is.
        const bool was = show->value();
        JOURNEY_CHECK(tabTo(window, show->toggle()));
        QTRY_COMPARE(focusRingOf(window)->target(), show->toggle());
        pressKeyOnWindow(window, Qt::Key_Space);
        QTRY_COMPARE(show->value(), !was);

        // A trivia round's answers: Tab reaches one, Space picks it, and Check is offered.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Paths")));
        TriviaSessionScreen *round = openTriviaRound(window, QStringLiteral("genesis"), 2);
        QVERIFY(round);
        QTRY_VERIFY(pagesSettledIn(window));
        // value(0) gives null for an empty list where indexing would be invalid, so the QVERIFY
        // below can report it.
        TriviaOptionCard *first = round->questionView()->optionCards().value(0);
        QVERIFY(first);
        JOURNEY_CHECK(tabTo(window, first));
        QTRY_COMPARE(focusRingOf(window)->target(), first);
        pressKeyOnWindow(window, Qt::Key_Space);
        // Check becoming enabled is the sign that Space picked the card, as no answer had been
        // picked in this round before.
        QTRY_VERIFY(round->checkButton() && round->checkButton()->isEnabledButton());
        QVERIFY(journey.saveScreen(QStringLiteral("keyboard-tab-stops")));
    }
};

// A catechism question by keyboard: with its word picked, Return checks it, and Return again
// goes on to the next question.
class KeyboardCatechismJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void returnChecksThenContinues()
    {
        std::unique_ptr<Journey> booted = bootPastFirstRun();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Paths")));
        PathsScreen *paths = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((paths = shownWidgetOf<PathsScreen>(window)), 20000);
        JOURNEY_CLICK(window, paths->modeSwitch()->segment(PathsMode::catechism));
        QTRY_VERIFY_WITH_TIMEOUT(paths->continueCard() && paths->continueCard()->isVisible(), 15000);
        JOURNEY_CLICK(window, paths->continueCard());
        PathSessionScreen *path = nullptr;
        // The session screen appears before its content does, so both are awaited. The quiz is
        // asked for only after loading ends.
        QTRY_VERIFY_WITH_TIMEOUT((path = shownWidgetOf<PathSessionScreen>(window)) && !path->isLoading(), 30000);
        CompleteTheSentenceQuiz *quiz = nullptr;
        // A quiz in its fallback state is not accepted: the steps below need an exercise with an
        // answer and a tile to click for it.
        QTRY_VERIFY((quiz = path->quiz()) && !quiz->fallback());
        QTRY_VERIFY(pagesSettledIn(window));
        const QString answer = quiz->exercise()->answer;
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return quiz->tileFor(answer); });
        // Return is pressed only once the tile's word has filled the gap, since the click's effect
        // may arrive later than the click.
        QTRY_VERIFY(quiz->state() == CompleteTheSentenceQuiz::State::filled);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(quiz->resultBar());
        const int position = path->position();
        pressKeyOnWindow(window, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(path->position(), position + 1);
        QVERIFY(journey.saveScreen(QStringLiteral("keyboard-catechism")));
    }
};

// A new user's welcome by keyboard: Tab goes from control to control, the first one included,
// never to the page around them.
class KeyboardWelcomeJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabMeetsOnlyControls()
    {
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        WelcomeScreen *welcome = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((welcome = shownWidgetOf<WelcomeScreen>(window)), 20000);
        // The welcome pages have a controller of their own, so its movement is awaited besides the
        // general settling. Walking the stops in mid-move could meet controls of two pages.
        QTRY_VERIFY(pagesSettledIn(window) && !welcome->pageController()->isMoving());
        const QString bad = badTabStops(window);
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        QVERIFY(journey.saveScreen(QStringLiteral("keyboard-welcome")));
    }
};

// Find on a screen with a search of its own takes the keys to that search,
// its text selected; the Bible's search stays closed and the screen stays.
class KeyboardFindJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findOpensTheScreensOwnSearch()
    {
        std::unique_ptr<Journey> booted = bootPastFirstRun();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        // The screens whose search a new user meets (Hymns, Letters and Journal show theirs once they hold something).
        for (const QString &screen : {QStringLiteral("Studies"), QStringLiteral("Topics")}) {
            JOURNEY_CHECK(journey.clickRailEntry(screen));
            QTRY_VERIFY_WITH_TIMEOUT(pagesSettledIn(window), 20000);
            // Noted after arriving, so the comparison below shows that Find itself caused no
            // navigation.
            const QString location = journey.location();
            pressChordOnWindow(window, QKeySequence(QKeySequence::Find));
            // Looks up the focus afresh on each call, so retries follow it as it moves. It gives
            // null both when nothing has the focus and when the focused widget is not a line edit.
            const auto focusedSearch = [] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); };
            // The property marks a screen's own search field. On a line edit without it,
            // property() returns an invalid QVariant and toBool() is false, so focus in some other
            // text field doesn't pass.
            QTRY_VERIFY2(focusedSearch() && focusedSearch()->isVisible()
                             && focusedSearch()->property("lectorioScreenSearch").toBool(),
                         qPrintable(screen + QStringLiteral(": ")
                                    + (QApplication::focusWidget() ? describeWidget(QApplication::focusWidget())
                                                                   : QStringLiteral("nothing has the focus"))));
            QVERIFY2(!shownPicker(window), qPrintable(screen));
            QCOMPARE(journey.location(), location);
            typeOnWindow(window, QStringLiteral("grace"));
            QTRY_COMPARE(focusedSearch()->text(), QStringLiteral("grace"));
            if (screen == QStringLiteral("Studies"))
                QVERIFY(saveSettledShot(window, QStringLiteral("find-studies-search-1280x800.png")));
            // Find again selects what was typed: the next search replaces it.
            pressChordOnWindow(window, QKeySequence(QKeySequence::Find));
            // If Find had left the old text unselected, typing would add to it and the field would
            // read "gracefaith"; plain "faith" proves the selection.
            typeOnWindow(window, QStringLiteral("faith"));
            QTRY_COMPARE(focusedSearch()->text(), QStringLiteral("faith"));
        }
        QVERIFY(journey.saveScreen(QStringLiteral("keyboard-find")));
    }
};

// Each stage name appears again in a registerJourney call below and in the saveScreen call of its
// class. A new journey needs the same name in all these places.
LECTORIO_JOURNEY_STAGE("keyboard", KeyboardJourney)
LECTORIO_JOURNEY_STAGE("keyboard-trivia", KeyboardTriviaJourney)
LECTORIO_JOURNEY_STAGE("keyboard-trivia-letters", KeyboardTriviaLettersJourney)
LECTORIO_JOURNEY_STAGE("keyboard-dark", KeyboardDarkJourney)
LECTORIO_JOURNEY_STAGE("keyboard-tab-stops", KeyboardTabStopsJourney)
LECTORIO_JOURNEY_STAGE("keyboard-catechism", KeyboardCatechismJourney)
LECTORIO_JOURNEY_STAGE("keyboard-welcome", KeyboardWelcomeJourney)
LECTORIO_JOURNEY_STAGE("keyboard-find", KeyboardFindJourney)
namespace {
// Initialising a namespace-scope constant is what runs the registration, before main() starts. The
// stored bool only gives the call a place to stand, as a bare call is not allowed outside a
// function.
const bool kKeyboardJourney = registerJourney("keyboard", {QStringLiteral("keyboard")});
const bool kKeyboardDarkJourney = registerJourney("keyboard-dark", {QStringLiteral("keyboard-dark")});
const bool kKeyboardTriviaJourney = registerJourney("keyboard-trivia", {QStringLiteral("keyboard-trivia")});
const bool kKeyboardTriviaLettersJourney =
        registerJourney("keyboard-trivia-letters", {QStringLiteral("keyboard-trivia-letters")});
const bool kKeyboardCatechismJourney = registerJourney("keyboard-catechism", {QStringLiteral("keyboard-catechism")});
const bool kKeyboardWelcomeJourney = registerJourney("keyboard-welcome", {QStringLiteral("keyboard-welcome")});
const bool kKeyboardFindJourney = registerJourney("keyboard-find", {QStringLiteral("keyboard-find")});
const bool kKeyboardTabStopsJourney = registerJourney("keyboard-tab-stops", {QStringLiteral("keyboard-tab-stops")});
} // namespace

#include "keyboard_journey_test.moc"
