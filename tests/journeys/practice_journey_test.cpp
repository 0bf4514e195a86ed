/*
 * Drives one booted window through a day of devotional, trivia and catechism practice, clicking
 * and typing as a user would and checking what each page then shows. The fixture boots the journey
 * once and fixes the clock, and the test slots share that window, its stored progress and the
 * location they leave behind. QtTest runs slots in declaration order and this order matters: the
 * home test leaves Paths on trivia for the last test, and the session test ends on the devotional
 * page with the day completed, where the Ruth test begins. Waits use the QTRY macros, which return
 * from the current function on failure, so a stuck page ends its slot instead of looping.
 */
#include "journey_boot.h"
#include "journey_orb.h"

#include "features/devotional/application/devotional_session_controller.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/devotional/presentation/screens/devotional_session_screen.h"
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"
#include "features/devotional/presentation/widgets/devotional_finish_card.h"
#include "features/devotional/presentation/widgets/devotional_pill_button.h"
#include "features/devotional/presentation/widgets/devotional_plan_button.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_reading_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_scripture_hero.h"
#include "features/devotional/presentation/widgets/devotional_settings_sheet.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/devotional_walk.h"
#include "features/paths/application/path_question.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "features/paths/presentation/widgets/path_action_button.h"
#include "features/paths/presentation/widgets/path_complete_view.h"
#include "features/paths/presentation/widgets/path_list_tile.h"
#include "features/paths/presentation/widgets/path_tile_parts.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/paths_devotional_card.h"
#include "services/devotional/progress/devotional_store_support.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/quiz_session_top_row.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "features/paths/presentation/widgets/trivia_journey_hero.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "features/paths/presentation/widgets/trivia_level_header.h"
#include "features/paths/presentation/widgets/trivia_level_path.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_sentence_parts.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/pills/labeled_pill.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>

#include <tuple>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A celebration laid over a finished round or day goes with Escape, as a user dismisses it.
void dismissCelebration(QWidget &window)
{
    // A celebration is optional here: if none appears within ten seconds the helper returns
    // without failing the test. Callers check afterwards that none is on screen, which holds on
    // both ways out.
    if (!QTest::qWaitFor([&] { return shownWidgetOf<DevotionalStreakCelebration>(window); }, 10000))
        return;
    pressKeyOnWindow(window, Qt::Key_Escape);
    // A failure in this macro returns from the helper alone, not from the slot that called it.
    // That is why each caller looks at QTest::currentTestFailed() right after the call.
    QTRY_VERIFY2_WITH_TIMEOUT(!shownWidgetOf<DevotionalStreakCelebration>(window), "Escape left the celebration up", 10000);
}

// The shown header pill of that label on the screen, or none.
template <typename Screen> QWidget *pillOf(QWidget &window, const QString &label)
{
    auto *screen = shownWidgetOf<Screen>(window);
    if (!screen)
        return nullptr;
    // The template keyword is required because the type of screen depends on the Screen parameter;
    // without it the compiler would read the < as a comparison. Hidden pills are skipped, so a
    // label also held by an invisible pill doesn't match.
    for (LabeledPill *pill : screen->template findChildren<LabeledPill *>())
        if (pill->isVisible() && pill->label() == label)
            return pill;
    return nullptr;
}

} // namespace

// A day's practice: the devotional home's sheets and its way into Paths, the
// devotional session to its end, a trivia round to its summary, a catechism
// path to its end.
class PracticeJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One day's practice whatever day it runs: the day's passage and tomorrow's
    // set how long the pages are.
    void initTestCase()
    {
        // The clock is set before the boot, so whatever reads the day during startup already gets
        // noon on 2 January 2027. Setting it afterwards could leave the first page on the real
        // date's passage.
        setDevotionalProcessClock([] { return QDateTime(QDate(2027, 1, 2), QTime(12, 0)); });
        QVERIFY((_journey = bootPastFirstRun()));
    }

    // QtTest calls this even after a failed slot. The journey goes first, so its window is torn
    // down while the fixed clock is still in place, and only then is an empty function handed to
    // the clock. Resetting an empty pointer does nothing, so a failed boot is covered too.
    void cleanupTestCase()
    {
        _journey.reset();
        setDevotionalProcessClock({});
    }

    // The devotional settings close with Escape; "Go deeper in Paths" opens
    // the catechism path it names; the streak sheet titles itself once.
    void devotionalHomeSheetsAndPaths()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // clickRailEntry answers with a text that is empty on success and otherwise says what went
        // wrong, so it doubles as the failure message.
        const QString toDevotional = journey.clickRailEntry(QStringLiteral("Devotional"));
        QVERIFY2(toDevotional.isEmpty(), qPrintable(toDevotional));
        QTRY_VERIFY_WITH_TIMEOUT(pillOf<DevotionalScreen>(window, QStringLiteral("Customize")), 30000);
        QTRY_VERIFY(pagesSettledIn(window));
        // Where "Customize" stands, whether or not the page below it needs a scroll bar.
        const auto customizeRight = [&window] {
            // The pill's right edge in window coordinates, or -1 when no pill is shown. The wait
            // above makes sure the first measurement is a real position, so two missing pills
            // can't compare as equal.
            QWidget *pill = pillOf<DevotionalScreen>(window, QStringLiteral("Customize"));
            return pill ? pill->mapTo(&window, QPoint(pill->width(), 0)).x() : -1;
        };
        const int customizeAt = customizeRight();
        auto *homeList = shownWidgetOf<DevotionalScreen>(window)->findChild<QScrollArea *>(QStringLiteral("DevotionalHomeList"));
        QVERIFY(homeList);
        // A maximum above zero means the content is taller than its viewport. It is read before
        // the depth changes, to be compared with the same reading afterwards.
        const bool scrolledBefore = homeList->verticalScrollBar()->maximum() > 0;

        JOURNEY_CLICK_FOUND(window, [&] { return pillOf<DevotionalScreen>(window, QStringLiteral("Customize")); });
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalSettingsControls>(window), 10000);
        QVERIFY(drawnAtRest(shownWidgetOf<DevotionalSettingsControls>(window)));
        // A choice made in the sheet over it, then Escape: the settings close too.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            // Row 1 is the depth setting, as the value checked below shows. value() gives a null
            // pointer for an index out of range, so a sheet whose rows are not built yet yields no
            // target instead of an out-of-range access.
            auto *controls = shownWidgetOf<DevotionalSettingsControls>(window);
            return controls ? controls->findChildren<SettingsChoiceRow *>().value(1) : nullptr;
        });
        OptionSheetList *depths = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((depths = shownWidgetOf<OptionSheetList>(window)), 10000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *list = shownWidgetOf<OptionSheetList>(window);
            return list ? list->rows().value(0) : nullptr;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<OptionSheetList>(window), 10000);
        // Choosing an option must close just the option list: the settings sheet has to be up
        // still, with its second row now reading the chosen value. Escape is pressed only after
        // that, so it reaches the settings and not the list over them.
        QTRY_VERIFY(shownWidgetOf<DevotionalSettingsControls>(window)
                    && shownWidgetOf<DevotionalSettingsControls>(window)->rows().value(1).second
                           == QStringLiteral("A single verse"));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<DevotionalSettingsControls>(window), 10000);
        // The page's scroll bar came or went with the new depth; "Customize" stays where it was.
        QTRY_VERIFY(pagesSettledIn(window) && pillOf<DevotionalScreen>(window, QStringLiteral("Customize")));
        // Looked up again, because the page may have rebuilt its list for the new depth and the
        // earlier pointer would then be stale.
        homeList = shownWidgetOf<DevotionalScreen>(window)->findChild<QScrollArea *>(QStringLiteral("DevotionalHomeList"));
        QVERIFY(homeList);
        // This keeps the position check below meaningful. If the page scrolled before (true) and
        // fits now (false), the two differ and the check passes; if both were the same, an unmoved
        // "Customize" would prove nothing about the scroll bar.
        QVERIFY(scrolledBefore != (homeList->verticalScrollBar()->maximum() > 0));
        QVERIFY(saveSettledShot(window, QStringLiteral("devotional-customize-single-verse-1280x800.png")));
        QCOMPARE(customizeRight(), customizeAt);

        PathsDevotionalCard *deeper = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((deeper = shownWidgetOf<PathsDevotionalCard>(window))
                                     && deeper->line() == QStringLiteral("Path 1 · Man’s Chief End"),
                                 30000);
        // The card can lie below the visible part of the page, and a click is sent to a place in
        // the window, so it has to be scrolled into view first.
        QVERIFY(scrollIntoViewOnWindow(window, deeper));
        JOURNEY_CLICK(window, deeper);
        PathSessionScreen *path = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((path = shownWidgetOf<PathSessionScreen>(window)) && !path->isLoading(), 30000);
        QCOMPARE(path->setId(), QStringLiteral("westminster-shorter-catechism"));
        // The same number appears three times: "Path 1" on the card, index 1 on the screen and the
        // trailing /1 of the location.
        QCOMPARE(path->index(), 1);
        QCOMPARE(journey.location(), QStringLiteral("/paths/westminster-shorter-catechism/1"));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(journey.saveScreen(QStringLiteral("practice-go-deeper")));

        // Back from it: Paths, on the catechism; then the trivia again for the round below.
        JOURNEY_CLICK(window, path->topRow()->backButton());
        PathsScreen *paths = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((paths = shownWidgetOf<PathsScreen>(window)) && journey.location() == QStringLiteral("/paths"),
                                 20000);
        // A visible continue card together with no hub is how this test tells that Paths is in its
        // catechism mode. Choosing trivia further down makes hub() available on the same screen.
        QTRY_VERIFY(paths->continueCard() && paths->continueCard()->isVisible());
        QVERIFY(!paths->hub());

        // Its "Streak" sheet titles itself once.
        JOURNEY_CLICK_FOUND(window, [&] { return pillOf<PathsScreen>(window, QStringLiteral("Streak")); });
        DevotionalStatsSheetContent *stats = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((stats = shownWidgetOf<DevotionalStatsSheetContent>(window)), 10000);
        // Each visible text that equals the title adds one, since the bool converts to 0 or 1. A
        // title drawn both by the sheet and by its content would give 2, and a missing one 0.
        int headings = 0;
        for (KitText *text : stats->findChildren<KitText *>())
            headings += text->isVisible() && text->text() == QStringLiteral("Your streak");
        QCOMPARE(headings, 1);
        QVERIFY(drawnAtRest(stats));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<DevotionalStatsSheetContent>(window), 10000);

        // Paths is left on trivia on purpose: triviaAndCatechism opens the page from the rail and
        // waits for the hub without choosing a mode itself.
        JOURNEY_CLICK(window, paths->modeSwitch()->segment(PathsMode::trivia));
        QTRY_VERIFY_WITH_TIMEOUT(paths->hub(), 20000);
    }

    // Opens the day's passage from the hero on the devotional home and presses "Continue" through
    // the steps to the finish card. It ends back on /devotional with the day recorded as
    // completed, and the next slot relies on both.
    void devotionalSession()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toDevotional = journey.clickRailEntry(QStringLiteral("Devotional"));
        QVERIFY2(toDevotional.isEmpty(), qPrintable(toDevotional));
        // Follows the chain from screen to walk to hero to card and gives null wherever a link is
        // missing. That lets the same lambda serve as the wait condition and as the finder for the
        // click.
        const auto heroCard = [&]() -> QWidget * {
            auto *screen = shownWidgetOf<DevotionalScreen>(window);
            auto *hero = screen && screen->walk() ? screen->walk()->findChild<DevotionalScriptureHero *>() : nullptr;
            return hero ? hero->findChild<InteractiveCard *>() : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(heroCard(), 30000);
        JOURNEY_CLICK_FOUND(window, heroCard);
        DevotionalSessionScreen *session = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((session = shownWidgetOf<DevotionalSessionScreen>(window)) && !session->controller().loading(),
                                 30000);
        QTRY_VERIFY(pagesSettledIn(window));
        // The rail beside the session still marks where the user is: the devotional.
        int rails = 0;
        // The window may hold more than one rail, so hidden ones are passed over. Comparing the
        // whole list of selected labels also catches a second marked entry, and counting the rails
        // stops the test from passing when no rail was visible to check.
        for (DesktopNavigationRail *rail : window.findChildren<DesktopNavigationRail *>()) {
            if (!rail->isVisible())
                continue;
            ++rails;
            QStringList selected;
            for (DesktopRailItem *item : rail->items())
                if (item->isSelected())
                    selected.append(item->item().label);
            QCOMPARE(selected, QStringList{QStringLiteral("Devotional")});
        }
        QVERIFY(rails > 0);
        QVERIFY(saveSettledShot(window, QStringLiteral("devotional-session-rail-1280x800.png")));
        // Each step's "Continue" until the finish card.
        for (int step = 0; step < 20 && !qobject_cast<DevotionalFinishCard *>(session->body()); ++step) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DevotionalFinishCard *>(session->body())
                                         || (session->continueButton() && session->continueButton()->isOn()),
                                     20000);
            // The wait above ends on either condition, so the finish card is tested first; a
            // finished session has no step left to continue.
            if (qobject_cast<DevotionalFinishCard *>(session->body()))
                break;
            JOURNEY_CLICK(window, session->continueButton());
        }
        QTRY_VERIFY(qobject_cast<DevotionalFinishCard *>(session->body()));
        // The completion has to be recorded by the time the finish card shows. The next slot
        // depends on it: the day is done, yet a newly started book must not count as read.
        QVERIFY(session->controller().completionRecorded());
        dismissCelebration(window);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!shownWidgetOf<DevotionalStreakCelebration>(window));
        QVERIFY(journey.saveScreen(QStringLiteral("practice-devotional-finish")));
        // Found again if the finish card moves it as its last rows arrive.
        JOURNEY_CLICK_FOUND(window, [session]() -> QWidget * {
            auto *finish = qobject_cast<DevotionalFinishCard *>(session->body());
            return finish ? finish->doneButton() : nullptr;
        });
        QTRY_COMPARE(journey.location(), QStringLiteral("/devotional"));
    }

    // The day's passage read, the user turns to reading Ruth straight through:
    // its first chapter is not read yet, and today's progress says so.
    void aBookStartedAfterTheDayIsCountedUnread()
    {
        // No rail click is needed here, because the session before it ended on the devotional
        // home.
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(pillOf<DevotionalScreen>(window, QStringLiteral("Customize")), 30000);
        JOURNEY_CLICK_FOUND(window, [&] { return pillOf<DevotionalScreen>(window, QStringLiteral("Customize")); });
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalSettingsControls>(window), 10000);
        // A full chapter first: only then do the reading plans show.
        for (const auto &[settingRow, optionRow, shown] :
             {std::tuple{1, 2, "A full chapter"}, std::tuple{4, 3, "Book by book"}}) {
            // Plain copies for the lambdas below, since a structured binding can't be captured by
            // a lambda before C++20.
            const int row = settingRow;
            const int option = optionRow;
            JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
                auto *controls = shownWidgetOf<DevotionalSettingsControls>(window);
                return controls ? controls->findChildren<SettingsChoiceRow *>().value(row) : nullptr;
            });
            QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<OptionSheetList>(window), 10000);
            JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
                auto *list = shownWidgetOf<OptionSheetList>(window);
                return list ? list->rows().value(option) : nullptr;
            });
            QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<OptionSheetList>(window), 10000);
            // The same row index picks the clicked widget and the value read back, so the order of
            // the row widgets must match that of rows(). The first pass sets row 1 to option 2, "A
            // full chapter", and the second sets row 4 to option 3, "Book by book".
            QTRY_VERIFY(shownWidgetOf<DevotionalSettingsControls>(window)
                        && shownWidgetOf<DevotionalSettingsControls>(window)->rows().value(row).second
                               == QLatin1String(shown));
        }
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<DevotionalSettingsControls>(window), 10000);

        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *start = shownWidgetOf<DevotionalReadingStartCard>(window);
            return start ? start->findChild<DevotionalPlanButton *>() : nullptr;
        });
        // The whole window is searched for the tile rather than the devotional screen, so it is
        // found wherever the coverage tiles are laid over the page.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            for (DevotionalCoverageTile *tile : window.findChildren<DevotionalCoverageTile *>())
                if (tile->isVisible() && tile->book().id == QStringLiteral("ruth"))
                    return tile;
            return nullptr;
        });
        DevotionalScriptureHero *hero = nullptr;
        // The hero of the earlier passage may still be showing, so the wait is for a route that
        // names Ruth and not just for any hero. Checking isDone() too early would look at the
        // passage already read.
        QTRY_VERIFY_WITH_TIMEOUT((hero = shownWidgetOf<DevotionalScriptureHero>(window))
                                     && hero->step().route.contains(QStringLiteral("book=ruth")),
                                 30000);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(!hero->isDone());
        // Gathers every text in the header that ends in a percent sign. The comparison wants
        // exactly one, reading 0%, so a missing figure, a second one or progress carried over from
        // the finished passage all fail.
        QStringList percents;
        for (KitText *text : shownWidgetOf<DevotionalProgressHeader>(window)->findChildren<KitText *>())
            if (text->text().endsWith(QLatin1Char('%')))
                percents.append(text->text());
        // Saved before the percentage is compared, so a wrong figure still leaves its picture
        // behind.
        QVERIFY(saveSettledShot(window, QStringLiteral("devotional-ruth-unread-progress-1280x800.png")));
        QCOMPARE(percents, QStringList{QStringLiteral("0%")});
    }

    // Plays a trivia round with every answer right, checks the hub against it, then walks the
    // first catechism path and checks its card in the list. The kinds of question seen on the way
    // are kept in askedKinds and compared with the card at the end.
    void triviaAndCatechism()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();

        // Trivia: the hero's first chapter, five questions, the summary.
        const QString toPaths = journey.clickRailEntry(QStringLiteral("Paths"));
        QVERIFY2(toPaths.isEmpty(), qPrintable(toPaths));
        PathsScreen *paths = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((paths = shownWidgetOf<PathsScreen>(window)) && paths->hub() && paths->hub()->hero(), 20000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            // first() requires a list that isn't empty, so this depends on the hero having its
            // chapter nodes as soon as it exists.
            return paths->hub()->hero()->band()->path()->nodes().first()->control();
        });
        TriviaSessionScreen *round = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((round = shownWidgetOf<TriviaSessionScreen>(window)) && !round->isLoading(), 20000);
        while (!round->isFinished()) {
            // The index is read before any click, so the end of the pass can tell that the round
            // moved on: from 0 it must reach 1, and on the last question isFinished() takes over.
            // The right option is found by its text, which is what makes the score below five out
            // of five.
            const int index = round->index();
            const QString answer = round->questions().at(index).answer;
            JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
                for (TriviaOptionCard *card : round->questionView()->optionCards())
                    if (card->option() == answer)
                        return card;
                return nullptr;
            });
            QTRY_VERIFY(round->checkButton() && round->checkButton()->isEnabledButton());
            JOURNEY_CLICK(window, round->checkButton());
            // The result bar slides in, and its rise reaches 1.0 when it is fully up. Clicking
            // earlier would aim at a button that is still moving.
            QTRY_VERIFY(round->resultBar() && round->resultBar()->rise() == 1.0);
            JOURNEY_CLICK(window, round->resultBar()->continueButton());
            QTRY_VERIFY(round->isFinished() || round->index() == index + 1);
        }
        QTRY_VERIFY(round->completeView());
        QCOMPARE(round->completeView()->scoreText(), QStringLiteral("5 of 5"));
        dismissCelebration(window);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!shownWidgetOf<DevotionalStreakCelebration>(window));
        QVERIFY(journey.saveScreen(QStringLiteral("practice-trivia-summary")));
        QWidget *done = nullptr;
        QTRY_VERIFY((done = round->completeView()->action(QStringLiteral("Done"))));
        JOURNEY_CLICK(window, done);
        QTRY_COMPARE(journey.location(), QStringLiteral("/paths"));

        // The hub's book strip, level band and nodes tell one story of the chapters.
        QTRY_VERIFY((paths = shownWidgetOf<PathsScreen>(window)) && paths->hub() && paths->hub()->hero());
        TriviaJourneyHero *hero = paths->hub()->hero();
        QCOMPARE(hero->strip()->countLine(), QStringLiteral("1 of 5 chapter quizzes finished"));
        QList<int> nodes;
        for (TriviaChapterNode *node : hero->band()->path()->nodes())
            nodes.append(node->chapter());
        // The header must describe the same set as the nodes: chapters 1, 2 and 3 are a run and
        // become "1–3", while 6 stands apart after a comma. The strip counts five chapter quizzes,
        // one more than this band has nodes.
        QCOMPARE(nodes, (QList<int>{1, 2, 3, 6}));
        QCOMPARE(hero->band()->header()->titleText(), QStringLiteral("The Creation · Chapters 1–3, 6"));
        QVERIFY(saveSettledShot(window, QStringLiteral("trivia-summary-done-1280x800.png")));

        // The catechism: its start card, each question answered, the path's end.
        QTRY_VERIFY((paths = shownWidgetOf<PathsScreen>(window)));
        JOURNEY_CLICK(window, paths->modeSwitch()->segment(PathsMode::catechism));
        QTRY_VERIFY_WITH_TIMEOUT(paths->continueCard() && paths->continueCard()->isVisible(), 15000);
        JOURNEY_CLICK(window, paths->continueCard());
        PathSessionScreen *path = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((path = shownWidgetOf<PathSessionScreen>(window)) && !path->isLoading(), 30000);
        // In a narrow window the floating assistant orb stands clear of the session's header.
        window.resize(420, 800);
        // The new size reaches the page through later layout passes, so the test waits for the
        // path's own width and for the orb, which is expected in the narrow window and gone again
        // in the wide one.
        QTRY_VERIFY(path->width() <= 420 && shownWidgetOf<AssistantLauncherOrb>(window));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(path->topRow());
        QVERIFY(saveSettledShot(window, QStringLiteral("path-session-header-420x800.png")));
        const QString covered = orbCovers(window, path->topRow()->streakButton());
        QVERIFY2(covered.isEmpty(), qPrintable(covered));
        // The wide size has to come back before going on, because the remaining screenshots are
        // named for 1280x800.
        window.resize(1280, 800);
        QTRY_VERIFY(path->width() > 420 && !shownWidgetOf<AssistantLauncherOrb>(window));
        QTRY_VERIFY(pagesSettledIn(window));
        // What the path asks is about what it teaches: a topic question quizzes one of its own proof verses.
        QVERIFY(path->path());
        // Holds the proof verses under their own keys. The key built below for each question must
        // have the same form, book, chapter and verse joined by dots, such as ruth.1.16; any other
        // form would never be found in the set.
        QSet<QString> proofKeys;
        for (const PathVerse &verse : pathProofVerses(*path->path(), 0))
            proofKeys.insert(verse.key());
        QStringList askedKinds;
        for (const PathQuestion &question : path->questions()) {
            const QString chip = pathQuestionKindLabel(int(question.kind)).toUpper();
            // Kinds are kept once each, in the order first asked and in upper case, because the
            // card's chips are later compared as an ordered list. The analysis question is left
            // out, so the chips must not name it.
            if (question.kind != PathQuestionKind::analysis && !askedKinds.contains(chip))
                askedKinds.append(chip);
            // The proof verse rule is checked for topic questions alone; the other kinds have
            // already added their label above.
            if (question.kind != PathQuestionKind::topic)
                continue;
            QVERIFY(question.exercise && !question.exercise->refs.isEmpty());
            const QuizVerseRef &ref = question.exercise->refs.first();
            const QString key = ref.book + QLatin1Char('.') + QString::number(ref.chapter) + QLatin1Char('.')
                                + QString::number(ref.verse);
            QVERIFY2(proofKeys.contains(key), qPrintable(question.card.prompt + " on " + key + " in " + path->title()));
        }
        while (!path->completeView()) {
            // Each pass handles one question and remembers where it began, so that the waits can
            // tell a real step forward from a page that is merely redrawing.
            const int before = path->position();
            // The analysis board is answered by skipping it. The wait that follows compares the
            // old pointer without following it, so it doesn't matter if the view is deleted
            // meanwhile.
            if (PathAnalysisQuestionView *analysis = path->analysisView(); analysis && analysis->isVisible()) {
                // The path's last question, the synthesis board of a proof verse, is skipped here.
                QVERIFY(analysis->board()->inherits("lectorio::DevotionalSynthesisView"));
                QCOMPARE(analysis->button()->label(), QStringLiteral("Skip this board"));
                JOURNEY_CLICK(window, analysis->button());
                QTRY_VERIFY(path->completeView() || path->analysisView() != analysis);
                continue;
            }
            CompleteTheSentenceQuiz *quiz = path->quiz();
            QVERIFY(quiz);
            // A quiz with a fallback has no sentence to fill in, so it goes straight to the
            // fallback's own button below. Otherwise the right tile is placed, the state must
            // become filled, and checking brings up the result bar that holds "Continue".
            if (!quiz->fallback()) {
                const QString answer = quiz->exercise()->answer;
                // A catechism question shows above its blank: the blank is none of its words.
                const ReviewCard &card = path->questions().at(path->position()).card;
                if (card.id.endsWith(QStringLiteral(":wsc-2"))) {
                    QVERIFY2(!card.prompt.contains(answer, Qt::CaseInsensitive), qPrintable(card.prompt + " / " + answer));
                    QTRY_VERIFY(pagesSettledIn(window));
                    QVERIFY(saveSettledShot(window, QStringLiteral("catechism-q2-1280x800.png")));
                }
                JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return quiz->tileFor(answer); });
                QTRY_VERIFY(quiz->state() == CompleteTheSentenceQuiz::State::filled);
                JOURNEY_CLICK(window, quiz->checkButton());
                QTRY_VERIFY(quiz->resultBar());
            }
            // Once the path has moved past this question the finder gives null, so a repeated
            // lookup can't press a button of the next one. That test comes before quiz is used,
            // because the old quiz may be gone by then.
            JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
                if (path->position() > before || path->completeView())
                    return nullptr;
                return quiz->fallback() ? quiz->fallback()->findChild<QuizPushButton *>()
                                        : static_cast<QWidget *>(quiz->resultBar()->continueButton());
            });
            QTRY_VERIFY(path->position() > before || path->completeView());
        }
        QVERIFY(path->completeView()->texts().contains(QStringLiteral("Path 1 complete")));
        // The last path of the set: one way back, not two buttons that read the same.
        QCOMPARE(path->completeView()->texts().count(QStringLiteral("Back to Paths")), 1);
        // With no separate back button, the primary button is the one that reads "Back to Paths",
        // and it is clicked below to return to the list.
        QVERIFY(!path->completeView()->backButton());
        dismissCelebration(window);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(journey.saveScreen(QStringLiteral("practice")));
        JOURNEY_CLICK(window, path->completeView()->primaryButton());
        QTRY_COMPARE(journey.location(), QStringLiteral("/paths"));

        // The path's card names the kinds of question it asked, none it did not.
        QTRY_VERIFY_WITH_TIMEOUT((paths = shownWidgetOf<PathsScreen>(window)) && !paths->tiles().isEmpty(), 15000);
        PathListTile *first = paths->tiles().first();
        QCOMPARE(first->content().path.number, 1);
        PathKindChips *chips = first->findChild<PathKindChips *>();
        QVERIFY(chips);
        // Compared as whole lists, so a missing kind, an extra one or a different order fails.
        QCOMPARE(chips->labels(), askedKinds);
        QVERIFY(scrollIntoViewOnWindow(window, first));
        QVERIFY(saveSettledShot(window, QStringLiteral("catechism-path-kinds-1280x800.png")));
        // The page's title stands in line with what it heads.
        QWidget *title = paths->findChild<QWidget *>(QStringLiteral("PageHeaderTitle"));
        QVERIFY(title && title->isVisible());
        // Both left edges are mapped into window coordinates first, since the two widgets may have
        // different parents and their own x values could not be compared.
        QCOMPARE(title->mapTo(&window, QPoint(0, 0)).x(), paths->modeSwitch()->mapTo(&window, QPoint(0, 0)).x());
    }

private:
    // Created in initTestCase and released in cleanupTestCase. The slots dereference it without a
    // check, which works because QtTest skips them when initTestCase fails.
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("practice", PracticeJourney)
namespace {
// The constant exists for its initializer, which registers the journey during static
// initialization. The list holds the one stage declared just above, and the name has to match it.
const bool kPracticeJourney = registerJourney("practice", {QStringLiteral("practice")});
}
#include "practice_journey_test.moc"
