// The paths tab over the real boot: reached from the rail, the trivia hub over
// the shipped bank, the catechism list over the Shorter Catechism, the
// settings sheet, with screenshots.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_providers.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/living_scene/application/living_scene_settings.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "features/paths/application/path_progress_store.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_view.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/widgets/path_action_button.h"
#include "features/paths/presentation/widgets/path_complete_view.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "features/paths/presentation/screens/trivia_book_journey_screen.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "features/paths/presentation/widgets/quiz_session_top_row.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/controls/settings_switch_row.h"
#include "features/paths/presentation/widgets/path_list_tile.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/paths_settings_sheet.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "features/paths/presentation/widgets/trivia_journey_hero.h"
#include "features/paths/presentation/widgets/trivia_journey_map.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "features/paths/presentation/widgets/trivia_level_path.h"
#include "features/paths/presentation/widgets/trivia_settings_sheet.h"
#include "features/paths/presentation/widgets/trivia_stats_row.h"
#include "shared/navigation/router.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Taps an option (the answer or a wrong one) and Check.
void answerShownTriviaQuestion(TriviaSessionScreen *screen, bool right)
{
    // The question is looked up by the screen's current index, so the helper must run before the
    // round moves on. The index stays put through Check and changes only in continueTriviaRound().
    const TriviaQuestion &question = screen->questions().at(screen->index());
    // A wrong answer is the first of the question's wrong options, so each question asked to fail
    // needs at least one.
    const QString wanted = right ? question.answer : question.wrong.first();
    // Cards are matched by their text, not by position. If no card carries the wanted text,
    // nothing is tapped and the wait for an enabled Check button below fails.
    for (TriviaOptionCard *card : screen->questionView()->optionCards())
        if (card->option() == wanted) {
            QTRY_VERIFY_WITH_TIMEOUT(isShown(card), 15000);
            tap(card);
        }
    // The button pointer is tested before it is used, since a null one must count as "not yet".
    // Check becomes enabled through the choice above; before a choice it is disabled, as the
    // Genesis 1 round verifies.
    QTRY_VERIFY(screen->checkButton() && screen->checkButton()->isEnabledButton());
    QTRY_VERIFY_WITH_TIMEOUT(isShown(screen->checkButton()), 15000);
    tap(screen->checkButton());
    QTRY_VERIFY(screen->resultBar());
    // Waiting for the bar to rise fully (1.0) means the caller can tap its continue button, or
    // take a screenshot, once it has stopped moving.
    QTRY_COMPARE(screen->resultBar()->rise(), 1.0);
}

void continueTriviaRound(TriviaSessionScreen *screen)
{
    // Read before the tap, since the tap may change it. From index 2 the wait below ends at index
    // 3; after the last question there is no next index, so isFinished() ends it instead.
    const int index = screen->index();
    tap(screen->resultBar()->continueButton());
    QTRY_VERIFY(screen->isFinished() || screen->index() == index + 1);
}

// The shown round of that request (a closing round may still be on screen).
TriviaSessionScreen *shownRoundOf(QWidget &window, const TriviaPlayRequest &request)
{
    // findChildren() also returns hidden screens and ones on their way out, so both visibility and
    // the request must match.
    for (TriviaSessionScreen *screen : window.findChildren<TriviaSessionScreen *>())
        if (screen->isVisible() && screen->request() == request)
            return screen;
    // Null means "not shown yet", which lets callers poll this function with QTRY_VERIFY before
    // they use the pointer.
    return nullptr;
}

// Finds a band by book id and returns null when the map has none. Callers use the result directly,
// so they pass ids of books the map is known to list.
TriviaBookBand *pathsBandOf(TriviaJourneyMap *map, const QString &bookId)
{
    for (TriviaBookBand *band : map->bands())
        if (band->book().id == bookId)
            return band;
    return nullptr;
}

// Answers the shown path question through its quiz view: the answer, or a wrong tile.
void answerShownPathQuestion(PathSessionScreen *screen, bool right)
{
    // The position before answering is the mark for "the question has gone": starting at 0, the
    // helper returns once the screen reports 1 or more.
    const int before = screen->position();
    CompleteTheSentenceQuiz *quiz = screen->quiz();
    QVERIFY(quiz);
    // A QPointer, because grading removes the question and may destroy its button while the loop
    // below is still polling. It then turns null instead of dangling.
    QPointer<QuizPushButton> next;
    // With a fallback shown there is no sentence to fill: the helper only taps the first push
    // button inside it, and `right` has no effect on this branch.
    if (quiz->fallback()) {
        next = quiz->fallback()->findChild<QuizPushButton *>();
    } else {
        // Copied, so the options and the answer stay valid while the quiz changes state.
        const SentenceExercise exercise = *quiz->exercise();
        // Starts as the answer, and for a wrong reply each differing option overwrites it, so the
        // last one wins: with options A, B, C and answer A the word becomes C. If every option
        // equals the answer, the answer itself is chosen.
        QString word = exercise.answer;
        if (!right)
            for (const QString &option : exercise.options)
                if (option != exercise.answer)
                    word = option;
        quiz->chooseWord(word);
        // check() is called only once the chosen word has filled the gap.
        QTRY_VERIFY(quiz->state() == CompleteTheSentenceQuiz::State::filled);
        quiz->check();
        QVERIFY(quiz->resultBar());
        next = quiz->resultBar()->continueButton();
    }
    // The question goes once graded: tap until then.
    QVERIFY(QTest::qWaitFor([&] {
        // Tapped again on each poll while the button is shown, so a tap that comes too early does
        // not end the wait.
        if (isShown(next))
            tap(next);
        return screen->position() > before;
    }, 10000));
}

} // namespace

// The slots share one booted window and one data directory, and Qt Test runs them in the order
// they are declared. That order matters: the first expects untouched progress, later ones expect
// the paths tab in the mode the slot before left it in. A slot that resizes the window, changes
// the mode or switches a setting has to put it back for the next one.
class PathsScreenBootTest final : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots; if a check here fails, Qt Test skips them, so they can use
    // _app and _window without testing for null. The data directory is handed over before the
    // window is created and the app booted into it.
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
    }

    // The window is destroyed before releaseBootedWindow() runs. The directory outlives both,
    // because _data is a member and removes it only when the test object itself goes.
    void cleanupTestCase()
    {
        _window.reset();
        releaseBootedWindow();
    }

    // Has to come first: the zero counts, the locked badges and "Chapter 1, next" hold only while
    // no round has been played in the shared data directory.
    void triviaHubFromTheRail()
    {
        Router &router = _app->router();
        // The shell appears some time after boot, so it is awaited before its rail is searched.
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(*_window));
        DesktopRailItem *entry = railItemLabelled(shownWidgetOf<TabScaffold>(*_window), QStringLiteral("Paths"));
        QVERIFY(entry);
        tap(entry);
        QTRY_COMPARE(router.location(), QStringLiteral("/paths"));
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        PathsScreen *screen = shownWidgetOf<PathsScreen>(*_window);
        QCOMPARE(screen->mode(), PathsMode::trivia);
        QCOMPARE(screen->modeSwitch()->mode(), PathsMode::trivia);
        // The hub and its hero come later than the screen. Both are tested in the polled
        // expression, so a missing hub reads as "not yet".
        QTRY_VERIFY_WITH_TIMEOUT(screen->hub() && screen->hub()->hero(), 15000);
        TriviaHub *hub = screen->hub();
        TriviaJourneyHero *hero = hub->hero();
        // The kicker pads the book number to two digits, so 1 reads "01".
        QCOMPARE(TriviaJourneyStrip::kicker(1), QStringLiteral("Book 01 · Journey"));
        // Five quizzes in Genesis, though the hero's band shows four nodes: the fifth, Genesis 7,
        // is on the book's second band, which theBookJourneyFromTheHero() opens.
        QCOMPARE(hero->strip()->countLine(), QStringLiteral("0 of 5 chapter quizzes finished"));
        QVERIFY(hero->band());
        QCOMPARE(hero->band()->bandHeight(), 360);
        QStringList nodes;
        for (TriviaChapterNode *node : hero->band()->path()->nodes())
            nodes.append(node->accessibleName());
        // Nodes stand for chapters with a quiz, not for every chapter, which is why the path goes
        // from 3 to 6. Only the chapter to play next carries the suffix.
        QCOMPARE(nodes, (QStringList{"Chapter 1, next", "Chapter 2", "Chapter 3", "Chapter 6"}));
        // Each text is value and label joined by a bar. With nothing answered there is no share of
        // right answers, so that tile shows a dash and not a zero.
        QCOMPARE(hub->stats()->tileTexts(), (QStringList{"0|Answered", "—|Right", "0|Missed"}));
        QCOMPARE(hub->achievements()->badges().size(), 6);
        for (QWidget *badge : hub->achievements()->badges())
            QVERIFY(!badge->property("unlocked").toBool());
        // One band for each of the 66 books, including those without a quiz, such as Leviticus,
        // which show "Coming soon" and have no header control.
        QCOMPARE(hub->map()->bands().size(), 66);
        QCOMPARE(pathsBandOf(hub->map(), QStringLiteral("exodus"))->sideText(), QStringLiteral("0 / 1"));
        QCOMPARE(pathsBandOf(hub->map(), QStringLiteral("leviticus"))->sideText(), QStringLiteral("Coming soon"));
        QVERIFY(!pathsBandOf(hub->map(), QStringLiteral("leviticus"))->headerControl());
        QVERIFY(pathsBandOf(hub->map(), QStringLiteral("genesis"))->holdsNext());
        // Numbers run through the whole Bible: 39 Old Testament books come first, so Matthew is
        // 40.
        QCOMPARE(pathsBandOf(hub->map(), QStringLiteral("matthew"))->number(), 40);
        QCOMPARE(hub->map()->headerTexts().size(), 2);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("paths-trivia-1280x800.png")));
        // The vertical margin of 300 keeps the rows around Exodus in the picture as well, not just
        // the edge of its band.
        hub->scroll()->ensureWidgetVisible(pathsBandOf(hub->map(), QStringLiteral("exodus")), 0, 300);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("paths-trivia-map-1280x800.png")));
        hub->scroll()->verticalScrollBar()->setValue(0);
        _window->resize(420, 900);
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("paths-trivia-420x900.png")));
        // Back to the wide size, since the next slot takes its screenshots in this same window
        // without resizing first.
        _window->resize(1280, 800);
    }

    void catechismModeAndItsSettings()
    {
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        PathsScreen *screen = shownWidgetOf<PathsScreen>(*_window);
        tap(screen->modeSwitch()->segment(PathsMode::catechism));
        QTRY_COMPARE(screen->mode(), PathsMode::catechism);
        QTRY_VERIFY_WITH_TIMEOUT(screen->continueCard(), 15000);
        // The hub exists only in trivia mode; slots that need it must switch back first.
        QVERIFY(!screen->hub());
        PathsContinueCard *card = screen->continueCard();
        // "Start" because no path has been begun yet; the card's mode decides the word.
        QCOMPARE(PathsContinueCard::kicker(card->mode()), QStringLiteral("Start"));
        QCOMPARE(card->title(), QStringLiteral("Man’s Chief End"));
        QVERIFY(card->hasArrow());
        QCOMPARE(screen->tiles().size(), 1);
        PathListTile *tile = screen->tiles().first();
        QCOMPARE(tile->content().state, PathTileState::active);
        QCOMPARE(pathTileStatusLine(tile->content()), QStringLiteral("Start here · Q. 1–3"));
        QCOMPARE(pathTileStartLabel(tile->content().progress), QStringLiteral("Start"));
        QVERIFY(tile->accessibleName().startsWith(QStringLiteral("PATH 01")));
        // The segment's fill is animated, so the screenshot waits until it is complete.
        QTRY_COMPARE(screen->modeSwitch()->segment(PathsMode::catechism)->fill(), 1.0);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("paths-catechism-1280x800.png")));

        // "Customize" in catechism mode opens the paths settings.
        screen->_customize();
        QTRY_VERIFY(shownWidgetOf<PathsSettingsControls>(*_window));
        PathsSettingsControls *controls = shownWidgetOf<PathsSettingsControls>(*_window);
        QVERIFY(controls->catechismRow() && controls->confessionRow() && controls->soundRow());
        _window->resize(820, 1000);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("paths-settings-820x1000.png")));
        // Nothing may hold the focus, and a key event needs a receiver, so the window itself takes
        // Escape in that case.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : _window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<PathsSettingsControls>(*_window));
        _window->resize(1280, 800);

        // In trivia mode the same action opens the trivia settings.
        tap(screen->modeSwitch()->segment(PathsMode::trivia));
        // Also leaves the screen in trivia mode, which the next slot relies on when it waits for
        // the hub.
        QTRY_COMPARE(screen->mode(), PathsMode::trivia);
        screen->_customize();
        QTRY_VERIFY(shownWidgetOf<TriviaSettingsControls>(*_window));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : _window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<TriviaSettingsControls>(*_window));
    }

    // Plays a whole round of five with the first answer wrong and the other four right. That one
    // miss gives the score "4 of 5" and the offer to review it.
    void aChapterNodeOpensARoundOverItsScene()
    {
        Router &router = _app->router();
        _window->resize(1280, 800);
        router.go(QStringLiteral("/paths"));
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        PathsScreen *paths = shownWidgetOf<PathsScreen>(*_window);
        QTRY_VERIFY_WITH_TIMEOUT(paths->hub() && paths->hub()->hero(), 15000);
        TriviaChapterNode *genesis1 = paths->hub()->hero()->band()->path()->nodes().first();
        QTRY_VERIFY_WITH_TIMEOUT(isShown(genesis1->control()), 15000);
        tap(genesis1->control());
        // The expected address is built by the request itself, so the test does not depend on how
        // a round is spelled in the route.
        QTRY_COMPARE(router.location(), TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 1).toLocation());
        const TriviaPlayRequest genesis1Round = TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 1);
        QTRY_VERIFY(shownRoundOf(*_window, genesis1Round));
        TriviaSessionScreen *screen = shownRoundOf(*_window, genesis1Round);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 15000);
        QCOMPARE(screen->questions().size(), 5);
        QVERIFY(screen->sceneView() && screen->sceneView()->isVisible());
        QCOMPARE(screen->topRow()->title(), QStringLiteral("Bible trivia · Genesis 1"));
        QVERIFY(!screen->checkButton()->isEnabledButton());
        answerShownTriviaQuestion(screen, false);
        continueTriviaRound(screen);
        answerShownTriviaQuestion(screen, true);
        continueTriviaRound(screen);
        answerShownTriviaQuestion(screen, true);
        // Three answers so far: one wrong, two right.
        QCOMPARE(screen->correct(), 2);
        // The view must have received the beat the screen has reached, not an earlier one.
        QCOMPARE(screen->sceneView()->inputs().beat, screen->sceneState().beat);
        QVERIFY(screen->sceneState().beat >= 4);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("trivia-round-genesis-1-1280x800.png")));
        continueTriviaRound(screen);
        // Questions four and five. The loop ends through isFinished(), which continueTriviaRound()
        // also accepts as progress after the last question.
        while (!screen->isFinished()) {
            answerShownTriviaQuestion(screen, true);
            continueTriviaRound(screen);
        }
        QTRY_VERIFY(screen->completeView());
        QCOMPARE(screen->completeView()->scoreText(), QStringLiteral("4 of 5"));
        QCOMPARE(screen->completeView()->primaryLabel(), QStringLiteral("Next: Genesis 2"));
        QVERIFY(screen->completeView()->action(QStringLiteral("Review what I missed")));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("trivia-round-complete-1280x800.png")));
        // The day's first finished round banks the streak: its celebration shows once.
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalStreakCelebration>(*_window), 10000);
        QCOMPARE(screen->celebrations(), 1);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : _window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<DevotionalStreakCelebration>(*_window));
        // The next chapter replaces the round; back still leads to the paths tab.
        tap(screen->completeView()->action(QStringLiteral("Next: Genesis 2")));
        QTRY_COMPARE(router.location(), TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 2).toLocation());
        // One pop is enough because the Genesis 2 round took the place of the finished one; had it
        // been pushed on top, this would land on the old round.
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/paths"));
    }

    void aDarkSceneAndAStillOne()
    {
        Router &router = _app->router();
        _window->resize(420, 900);
        // Opened by its address and not through the map; pushing keeps the paths tab beneath it,
        // so the pop further down returns there.
        const TriviaPlayRequest exodus = TriviaPlayRequest::forChapter(QStringLiteral("exodus"), 14);
        router.push(exodus.toLocation());
        QTRY_VERIFY(shownRoundOf(*_window, exodus));
        TriviaSessionScreen *screen = shownRoundOf(*_window, exodus);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 15000);
        QCOMPARE(screen->shownScene()->tone, SceneTone::dark);
        QVERIFY(screen->questionView()->content().overScene);
        answerShownTriviaQuestion(screen, true);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("trivia-round-exodus-14-420x900.png")));
        router.pop();
        _window->resize(1280, 800);

        // Motion switched off in the trivia settings sheet stands the scene still.
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        shownWidgetOf<PathsScreen>(*_window)->_customize();
        QTRY_VERIFY(shownWidgetOf<TriviaSettingsControls>(*_window));
        TriviaSettingsControls *controls = shownWidgetOf<TriviaSettingsControls>(*_window);
        // The row is a toggle, so motion has to be on beforehand; otherwise the tap would switch
        // it on and the wait below would fail.
        QVERIFY(LivingSceneSettings::instance().motionEnabled());
        tap(controls->motionRow());
        QTRY_VERIFY(!LivingSceneSettings::instance().motionEnabled());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : _window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<TriviaSettingsControls>(*_window));
        const TriviaPlayRequest genesis3 = TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 3);
        router.push(genesis3.toLocation());
        QTRY_VERIFY(shownRoundOf(*_window, genesis3));
        screen = shownRoundOf(*_window, genesis3);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 15000);
        // The setting must reach a round opened after the change: the scene stands still and its
        // ticking is stopped too.
        QVERIFY(screen->sceneView()->isStill());
        QVERIFY(!screen->sceneView()->isTicking());
        answerShownTriviaQuestion(screen, true);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("trivia-round-still-1280x800.png")));
        // The settings object is shared by the whole process, so motion is switched on again for
        // later tests. The open scene has to follow at once, without the round being reopened.
        LivingSceneSettings::instance().setMotionEnabled(true);
        QVERIFY(!screen->sceneView()->isStill());
        router.pop();
    }

    void theBookJourneyFromTheHero()
    {
        Router &router = _app->router();
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        PathsScreen *paths = shownWidgetOf<PathsScreen>(*_window);
        QTRY_VERIFY_WITH_TIMEOUT(paths->hub() && paths->hub()->hero(), 15000);
        QWidget *go = paths->hub()->hero()->strip()->goButton();
        QVERIFY(go);
        tap(go);
        QTRY_COMPARE(router.location(), QStringLiteral("/paths/trivia/book/genesis"));
        QTRY_VERIFY(shownWidgetOf<TriviaBookJourneyScreen>(*_window));
        TriviaBookJourneyScreen *journey = shownWidgetOf<TriviaBookJourneyScreen>(*_window);
        QTRY_VERIFY_WITH_TIMEOUT(!journey->isLoading(), 15000);
        // Genesis is split over two bands here, while the hub's hero shows just the one with the
        // next chapter.
        QCOMPARE(journey->bands().size(), 2);
        QVERIFY(journey->strip());
        QVERIFY(saveSettledShot(*_window, QStringLiteral("trivia-book-genesis-1280x800.png")));
        // A node pushes its chapter's round.
        tap(journey->bands().at(1)->path()->nodes().first()->control());
        QTRY_COMPARE(router.location(), TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 7).toLocation());
        router.pop();
        QTRY_VERIFY(shownWidgetOf<TriviaBookJourneyScreen>(*_window));
        // An unknown book id still opens the journey screen, which then shows a message instead of
        // bands.
        router.go(QStringLiteral("/paths/trivia/book/nowhere"));
        QTRY_VERIFY(shownWidgetOf<TriviaBookJourneyScreen>(*_window));
        // The screen is looked up again on every poll, because the Genesis journey may still be
        // the one on show at first.
        QTRY_COMPARE(shownWidgetOf<TriviaBookJourneyScreen>(*_window)->message(), QStringLiteral("No such book."));
        router.go(QStringLiteral("/paths"));
    }

    // Walks the single built-in path from start to finish. Five questions go through
    // answerShownPathQuestion(); the sixth is a board with its own button.
    void aCatechismPathFromItsStartCard()
    {
        Router &router = _app->router();
        _window->resize(1280, 800);
        router.go(QStringLiteral("/paths"));
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        PathsScreen *paths = shownWidgetOf<PathsScreen>(*_window);
        tap(paths->modeSwitch()->segment(PathsMode::catechism));
        QTRY_VERIFY_WITH_TIMEOUT(paths->continueCard(), 15000);
        QCOMPARE(PathsContinueCard::kicker(paths->continueCard()->mode()), QStringLiteral("Start"));
        paths->continueCard()->tap();
        QTRY_COMPARE(router.location(), QStringLiteral("/paths/westminster-shorter-catechism/1"));
        QTRY_VERIFY(shownWidgetOf<PathSessionScreen>(*_window));
        PathSessionScreen *screen = shownWidgetOf<PathSessionScreen>(*_window);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 30000);
        // On failure the screen's own message is printed, which tells why the session could not be
        // built.
        QVERIFY2(screen->message().isEmpty(), qPrintable(screen->message()));
        // Three questions of the built-in catechism, one from the built-in topics and one on a
        // Hebrew or Greek word of a proof verse, and the synthesis board of a proof verse last; the
        // default confession has no sections.
        QStringList kinds;
        for (const PathQuestion &question : screen->questions())
            kinds.append(pathQuestionKindKey(question.kind));
        // The order is fixed: catechism questions take places 1, 3 and 5, the others fill the
        // gaps, and the board closes the path.
        QCOMPARE(kinds.join(u','), QStringLiteral("catechism,topic,catechism,lexicon,catechism,analysis"));
        QCOMPARE(screen->topRow()->title(), QStringLiteral("Path 1 · Man’s Chief End"));
        QCOMPARE(screen->kindLabel(), QStringLiteral("CATECHISM"));
        QCOMPARE(screen->counterText(), QStringLiteral("Question 1 of 6"));
        QCOMPARE(screen->progressRow()->count(), 6);
        // Progress is kept under the catechism id and the path number, joined by a colon. The
        // total is stored on opening, before any question is answered.
        QTRY_COMPARE(pathProgressStoreProvider().progressFor(QStringLiteral("westminster-shorter-catechism:1")).total, 6);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("path-session-wsc-1-1280x800.png")));
        _window->resize(420, 900);
        // `screen` is used again after both resizes, so the session must survive a change of
        // layout and not be rebuilt.
        QTRY_VERIFY(shownWidgetOf<PathSessionScreen>(*_window));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("path-session-420x900.png")));
        _window->resize(1280, 800);

        answerShownPathQuestion(screen, true);
        QCOMPARE(screen->kindLabel(), QStringLiteral("TOPIC QUIZ"));
        // A wrong reply moves on as well: it neither repeats the question here nor keeps the path
        // from being completed.
        answerShownPathQuestion(screen, false);
        answerShownPathQuestion(screen, true);
        // Three answered, so the counter, which starts at 1, stands at four.
        QCOMPARE(screen->counterText(), QStringLiteral("Question 4 of 6"));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("path-session-lexicon-1280x800.png")));
        answerShownPathQuestion(screen, true);
        answerShownPathQuestion(screen, true);
        // The board of the last question plays the synthesis game; skipped here.
        QTRY_VERIFY(screen->analysisView());
        QVERIFY(qobject_cast<DevotionalSynthesisView *>(screen->analysisView()->board()));
        tap(screen->analysisView()->button());
        QTRY_VERIFY(screen->completeView());
        PathCompleteView *complete = screen->completeView();
        QVERIFY(complete->texts().contains(QStringLiteral("Path 1 complete")));
        QVERIFY(complete->texts().contains(QStringLiteral("Anything you missed comes back in Review until it sticks.")));
        // The built-in catechism holds questions 1 to 3 only: its one path is the last.
        QVERIFY(!complete->nextCard());
        // With no path to follow, the main button leads back to the tab instead of onward.
        QCOMPARE(complete->primaryButton()->label(), QStringLiteral("Back to Paths"));
        QTRY_VERIFY(pathProgressStoreProvider().progressFor(QStringLiteral("westminster-shorter-catechism:1")).completed);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("path-complete-1280x800.png")));
        // The banked step renews the streak chip; its row stays on screen.
        QVERIFY(screen->topRow()->isVisible());
        QVERIFY(!complete->backButton());
        tap(complete->primaryButton());
        QTRY_COMPARE(router.location(), QStringLiteral("/paths"));
        // Looked up afresh after the return, then put back in trivia mode, as the slot found it.
        paths = shownWidgetOf<PathsScreen>(*_window);
        tap(paths->modeSwitch()->segment(PathsMode::trivia));
        QTRY_COMPARE(paths->mode(), PathsMode::trivia);
    }

private:
    // Declared before _window, so it is destroyed after it should cleanup not have reset the
    // window.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Not owned: bootIntoWindow() supplies it, and this class never deletes it. It is not to be
    // used once cleanupTestCase() has begun.
    LectorioApp *_app = nullptr;
};

// The class has Q_OBJECT in a .cpp file, so the generated moc file is included below; without it
// the class would lack its meta-object code.
LECTORIO_TEST(PathsScreenBootTest)

#include "paths_screen_boot_test.moc"
