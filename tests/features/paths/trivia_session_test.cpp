// A trivia round over the shipped bank: Check, scoring, the missed list and
// its review, the completion's verdicts and ways on, the celebration, the
// scene's pulses and tints; and the book journey screen.

#include "constants/bible_translations.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/presentation/screens/trivia_book_journey_screen.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "features/paths/presentation/widgets/quiz_session_top_row.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "features/paths/presentation/widgets/trivia_level_header.h"
#include "features/paths/presentation/widgets/trivia_level_path.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "features/living_scene/application/scene_resolver.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Each route builds a blank QWidget, so pushing a location changes only the router's stack and
// location. The rounds under test are never built here; the rig makes those screens itself. A
// route's name is its path.
std::unique_ptr<Router> triviaSessionRouter()
{
    Router::Config config;
    for (const char *path : {"/paths", "/paths/trivia/play", "/paths/trivia/book/:bookId"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/paths");
    return std::make_unique<Router>(std::move(config));
}

// A signed-out user's trivia store whose streak day banks once.
struct TriviaSessionRig {
    // The store's two callbacks capture the rig and read the clock and the flag when they are
    // called, not when the store is built. A test could therefore move the clock later and the
    // store would see it.
    TriviaSessionRig()
        : progress(&prefs.store(), [this] { return now; },
                   [this](QString) -> QCoro::Task<bool> {
                       // The first call answers true and later calls answer false, as for a day
                       // already counted. The celebration count in the chapter replay depends on
                       // this: two finished rounds, one celebration.
                       const bool first = !banked;
                       banked = true;
                       co_return first;
                   }),
          router(triviaSessionRouter())
    {
        // The store is initialised before any screen is opened over it. The play page is then
        // pushed over /paths, so the stack holds a page to come back to.
        runWithin(progress.initialize(), 5s);
        router->push(QStringLiteral("/paths/trivia/play"));
    }

    // Opens a round and waits until its questions are loaded. The rig owns the screen, so a
    // pointer from an earlier call dangles after the next one; take the new return value, and copy
    // anything needed from the old round first.
    TriviaSessionScreen *open(const TriviaPlayRequest &request)
    {
        // The old screen is destroyed before the new one is built, so two rounds never share the
        // router and the store at the same time.
        screen.reset();
        // The fixed seed keeps the random part of a deal the same from run to run, and the
        // celebration is replaced by a counter that tests can compare.
        screen = std::make_unique<TriviaSessionScreen>(
                *router, request,
                TriviaSessionScreen::Deps{.progress = &progress,
                                          .seed = [] { return quint64(4242); },
                                          .celebrate = [this](QWidget *) { ++celebrated; }});
        screen->resize(720, 900);
        screen->show();
        // On a timeout the QTRY macro runs a bare return, which would not compile in a function
        // that returns a pointer. The void lambda takes that return, so after a failed wait the
        // screen is still handed back.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 15000); }();
        return screen.get();
    }

    // Picks the answer or a wrong option, checks and continues.
    void answer(bool right)
    {
        // Needs a loaded, unfinished round, because the index must point at a question. The wrong
        // answer is the first wrong option, so the same choice is made in each run. The reference
        // is not used after the advance.
        const TriviaQuestion &question = screen->questions().at(screen->index());
        screen->_pick(right ? question.answer : question.wrong.first());
        screen->_check();
        screen->_advance();
    }

    // The order of these members matters. Preferences, clock and flag come before the store that
    // uses them, and the screen comes after the store and router it refers to. Destruction runs in
    // reverse, so the screen goes first and the preferences last.
    TempPreferences prefs;
    QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    bool banked = false;
    TriviaProgressStore progress;
    std::unique_ptr<Router> router;
    std::unique_ptr<TriviaSessionScreen> screen;
    int celebrated = 0;
};


// A change in a round already on screen: the step that leads to it, the
// control given the keys before it, the change, the controls a user presses
// after it, and the control that should then hold the keys (none: any of the
// round's own).
struct RoundStep {
    // By default nothing is done, which leaves the round at its first question with no option
    // picked.
    std::function<void(TriviaSessionRig &)> reach = [](TriviaSessionRig &) {};
    // Called after the reaching step, so it can return a control which that step created, such as
    // the Continue button of a checked answer.
    std::function<QWidget *(TriviaSessionScreen &)> keysBefore;
    std::function<void(TriviaSessionScreen &)> change;
    // Called after the change, so the pointers are those of the newly built controls and not of
    // ones the change may have replaced.
    std::function<QList<QWidget *>(TriviaSessionScreen &)> controls;
    std::function<QWidget *(TriviaSessionScreen &)> keysAfter = [](TriviaSessionScreen &) { return nullptr; };
};

using RoundStepFactory = std::function<RoundStep()>;

// Null while no result bar is up, that is, before an answer is checked. In a list of expected
// controls that null fails the test's own check and is not skipped.
QWidget *continueOf(TriviaSessionScreen &screen)
{
    return screen.resultBar() ? screen.resultBar()->continueButton() : nullptr;
}

// Stops one step short of the rig's answer(): the question is checked but not left, so the result
// bar and its Continue button are still there for the step under test.
void pickAndCheck(TriviaSessionRig &rig)
{
    const TriviaQuestion &question = rig.screen->questions().at(rig.screen->index());
    rig.screen->_pick(question.answer);
    rig.screen->_check();
}

// The second card holds the keys and the second option is the one picked, so the card must keep
// the focus while the Check button is shown. Should there be fewer than two cards, value(1) gives
// null where at(1) would assert.
RoundStep optionPicked()
{
    return {.keysBefore = [](TriviaSessionScreen &screen) { return screen.questionView()->optionCards().value(1); },
            .change = [](TriviaSessionScreen &screen) { screen._pick(screen.questionView()->content().options.at(1)); },
            .controls = [](TriviaSessionScreen &screen) { return QList<QWidget *>{screen.checkButton()}; },
            .keysAfter = [](TriviaSessionScreen &screen) { return screen.questionView()->optionCards().value(1); }};
}

// An option is picked beforehand because Check is disabled until then. The focus has to move from
// the Check button to the Continue button in the result bar.
RoundStep answerChecked()
{
    return {.reach = [](TriviaSessionRig &rig) {
                rig.screen->_pick(rig.screen->questions().at(rig.screen->index()).answer);
            },
            .keysBefore = [](TriviaSessionScreen &screen) { return screen.checkButton(); },
            .change = [](TriviaSessionScreen &screen) { screen._check(); },
            .controls = [](TriviaSessionScreen &screen) { return QList<QWidget *>{screen.resultBar(), continueOf(screen)}; },
            .keysAfter = continueOf};
}

// No control is named for the keys afterwards, so focus anywhere inside the round is accepted. The
// Continue button that held them belongs to the question being left, which is how focus could be
// lost.
RoundStep nextQuestion()
{
    return {.reach = pickAndCheck,
            .keysBefore = continueOf,
            .change = [](TriviaSessionScreen &screen) { screen._advance(); },
            .controls = [](TriviaSessionScreen &screen) {
                // Check is expected along with every option card of the new question, however many
                // options that question has.
                QList<QWidget *> controls{screen.checkButton()};
                for (TriviaOptionCard *card : screen.questionView()->optionCards())
                    controls.append(card);
                return controls;
            }};
}

// Covers the largest change in a round, from the last question to the summary. As in the step
// before, any focus within the screen will do.
RoundStep roundFinished()
{
    return {.reach = [](TriviaSessionRig &rig) {
                // Answers all but the last question. With five questions the loop runs for indexes
                // 0 to 3 and stops at 4, because 4 + 1 is not below 5; the last one is then
                // checked but not advanced, so the change itself finishes the round.
                while (rig.screen->index() + 1 < rig.screen->questions().size())
                    rig.answer(true);
                pickAndCheck(rig);
            },
            .keysBefore = continueOf,
            .change = [](TriviaSessionScreen &screen) { screen._advance(); },
            .controls = [](TriviaSessionScreen &screen) {
                return QList<QWidget *>{screen.completeView()->action(QStringLiteral("Play it again")),
                                        screen.completeView()->action(QStringLiteral("Done"))};
            }};
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the one it is named after. Slots that play rounds each build their own rig, so no
// progress passes between them.
class TriviaSessionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One rig serves the whole slot on purpose: the miss made in the first round is what the
    // review deals, and the day banked by that round is what keeps the replay from celebrating.
    void checkScoresOnceAndTheMissedAreReviewed()
    {
        TriviaSessionRig rig;
        TriviaSessionScreen *screen = rig.open(TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 1));
        QCOMPARE(screen->questions().size(), 5);
        QCOMPARE(screen->topRow()->title(), QStringLiteral("Bible trivia · Genesis 1"));
        QVERIFY(screen->checkButton());
        // Check exists from the start but is disabled; a pick enables it, as tested again below.
        QVERIFY(!screen->checkButton()->isEnabledButton());
        QVERIFY(screen->sceneView());

        // The options keep their order while the question is on screen.
        const QStringList order = screen->questionView()->content().options;
        // Copied, not referenced, since its id is compared again after the rig has destroyed this
        // screen to open the review.
        const TriviaQuestion first = screen->questions().first();
        screen->_pick(first.wrong.first());
        QVERIFY(screen->checkButton()->isEnabledButton());
        QCOMPARE(screen->questionView()->content().options, order);
        screen->_check();
        QVERIFY(screen->answered());
        QVERIFY(screen->resultBar());
        QCOMPARE(screen->missed(), QStringList{first.id});
        QCOMPARE(screen->pulseCount(), 1);
        QCOMPARE(screen->lastPulse()->kind, ScenePulseKind::wrong);
        // A second Check and a pick after checking change nothing.
        screen->_check();
        screen->_pick(first.answer);
        QCOMPARE(screen->missed(), QStringList{first.id});
        QCOMPARE(screen->correct(), 0);
        QCOMPARE(screen->pulseCount(), 1);
        QCOMPARE(screen->questionView()->content().options, order);
        screen->_advance();
        // Starts at 1 because question 0 was already answered, wrongly, by hand. The results are
        // then one false and four true, which gives the score of 4 of 5 below.
        for (int i = 1; i < 5; ++i)
            rig.answer(true);
        QVERIFY(screen->isFinished());
        // The pulse sequence follows the answers; the scene holds the results' colours.
        QCOMPARE(screen->pulseCount(), 5);
        QCOMPARE(screen->results(), (QList<bool>{false, true, true, true, true}));
        QCOMPARE(screen->sceneView()->inputs().beat, 7);
        TriviaCompleteView *complete = screen->completeView();
        QVERIFY(complete);
        QCOMPARE(complete->scoreText(), QStringLiteral("4 of 5"));
        QCOMPARE(complete->primaryLabel(), QStringLiteral("Next: Genesis 2"));
        // The dot between the last two links is reported as a label of its own, so it has to be in
        // the expected list.
        QCOMPARE(complete->actionLabels(),
                 (QStringList{"Next: Genesis 2", "Review what I missed", "Play it again", "·", "Done"}));
        // The result reaches the store some turns after the round ends, so the run count is
        // polled. Once it is 1, the best score can be compared directly.
        QTRY_COMPARE(rig.progress.resultFor(QStringLiteral("genesis"), 1).runs, 1);
        QCOMPARE(rig.progress.resultFor(QStringLiteral("genesis"), 1).best, 4);
        QTRY_COMPARE(rig.celebrated, 1);

        // The screen's own missed list was checked earlier; this is the store's copy, which has to
        // outlast the screen for a review round to be dealt from it.
        QCOMPARE(rig.progress.missedIds(), QStringList{first.id});

        // The miss's review replaces the page and deals the missed question.
        rig.router->push(QStringLiteral("/paths/trivia/play?scope=chapter&book=genesis&chapter=1"));
        // The depth is taken after the push and before the review. An equal depth afterwards, with
        // a new location, shows that the page was replaced; a push would have made it one deeper.
        const int depth = int(rig.router->matches().size());
        screen->_reviewMissed();
        QVERIFY(rig.router->location().startsWith(QStringLiteral("/paths/trivia/play?scope=missed")));
        QCOMPARE(rig.router->location(), TriviaPlayRequest::missedQuestions().toLocation());
        QCOMPARE(int(rig.router->matches().size()), depth);
        // The router only made a blank page for that location, so the round itself is opened by
        // hand from the same request.
        TriviaSessionScreen *review = rig.open(TriviaPlayRequest::missedQuestions());
        QCOMPARE(review->title(), QStringLiteral("Missed questions"));
        QCOMPARE(review->questions().size(), 1);
        QCOMPARE(review->questions().first().id, first.id);

        // A replay of the chapter banks nothing new, so no second celebration.
        screen = rig.open(TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 1));
        for (int i = 0; i < 5; ++i)
            rig.answer(true);
        QVERIFY(screen->isFinished());
        // A missing action comes back as null. With five right answers there is nothing to review,
        // so the link is not offered.
        QVERIFY(!screen->completeView()->action(QStringLiteral("Review what I missed")));
        // Waiting for the second stored run comes first, so the celebration count is not read
        // while the round is still being saved.
        QTRY_COMPARE(rig.progress.resultFor(QStringLiteral("genesis"), 1).runs, 2);
        QCOMPARE(rig.celebrated, 1);
        // A replay deals anew under a new seed with nothing missed yet.
        screen->_again();
        // The same screen loads a new deal here, so the pointer stays valid but the questions must
        // arrive before the index and missed list are read.
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->index(), 0);
        QVERIFY(screen->missed().isEmpty());
        QVERIFY(!screen->isFinished());
    }

    // The rows carry factories, so a step with its callbacks is built inside the test run that
    // uses it and not while the table is filled.
    void theNewControlsAreShownTheTurnTheyArrive_data()
    {
        QTest::addColumn<RoundStepFactory>("factory");
        QTest::newRow("an option picked") << RoundStepFactory(optionPicked);
        QTest::newRow("the answer checked") << RoundStepFactory(answerChecked);
        QTest::newRow("the next question") << RoundStepFactory(nextQuestion);
        QTest::newRow("the round finished") << RoundStepFactory(roundFinished);
    }

    // Each change is made at once: what it built is shown before any other turn runs.
    void theNewControlsAreShownTheTurnTheyArrive()
    {
        QFETCH(RoundStepFactory, factory);
        RoundStep step = factory();
        TriviaSessionRig rig;
        TriviaSessionScreen *screen = rig.open(TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 1));
        screen->activateWindow();
        // QApplication::focusWidget() is null unless one of the application's windows is active,
        // so every focus check below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(screen));
        step.reach(rig);
        QWidget *keys = step.keysBefore(*screen);
        // Polling is fine up to this point, because the change has not been made yet and the
        // starting control may need a few turns to show.
        QTRY_VERIFY(isShown(keys));
        keys->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), keys);
        step.change(*screen);
        // From here on nothing may wait. A QTRY check or an event loop would give a late control
        // time to appear, and the test would pass although the control had first arrived hidden.
        const QList<QWidget *> controls = step.controls(*screen);
        QVERIFY(!controls.isEmpty());
        for (QWidget *control : controls) {
            QVERIFY(control);
            QVERIFY2(isShown(control), qPrintable(QString::fromLatin1(control->metaObject()->className())
                                                  + QStringLiteral(" arrived hidden")));
        }
        if (QWidget *after = step.keysAfter(*screen))
            QCOMPARE(QApplication::focusWidget(), after);
        else
            QVERIFY2(QApplication::focusWidget() && screen->isAncestorOf(QApplication::focusWidget()),
                     "the keys left the round");
    }

    // A new rig has no stored misses, so the missed round is empty: it shows a message in place of
    // a question and builds no Check button.
    void emptyRoundsAndTheLastChapter()
    {
        TriviaSessionRig rig;
        TriviaSessionScreen *screen = rig.open(TriviaPlayRequest::missedQuestions());
        QCOMPARE(screen->message(), QStringLiteral("Nothing missed to review. Well read."));
        QVERIFY(!screen->checkButton());

        // The last chapter with trivia offers no next chapter.
        screen = rig.open(TriviaPlayRequest::forChapter(QStringLiteral("revelation"), 22));
        QVERIFY(!screen->questions().isEmpty());
        QVERIFY(!screen->nextRequest());
        // Loops on the finished state because the number of questions in this chapter is not fixed
        // by the test. Every answer is right, so the summary has no review link either.
        while (!screen->isFinished())
            rig.answer(true);
        QCOMPARE(screen->completeView()->primaryLabel(), QStringLiteral("Play it again"));
        QCOMPARE(screen->completeView()->actionLabels(), (QStringList{"Play it again", "Done"}));
        QVERIFY(TriviaCompleteView::isPerfect(screen->correct(), int(screen->questions().size())));
    }

    // Each quiet link under the summary runs its own action when tapped.
    void theSummaryLinksAct()
    {
        QStringList ran;
        // Each callback copies its name but refers to the list, which is declared before the view
        // and so outlives it. The list then records both which actions ran and in what order.
        const auto record = [&ran](const QString &name) { return [&ran, name] { ran << name; }; };
        TriviaCompleteView view({.title = QStringLiteral("Genesis 1"), .correct = 4, .total = 5, .isChapter = true,
                                 .onAgain = record(QStringLiteral("again")), .onDone = record(QStringLiteral("done")),
                                 .nextLabel = QStringLiteral("Next: Genesis 2"), .onNext = record(QStringLiteral("next")),
                                 .onReviewMissed = record(QStringLiteral("review"))});
        view.resize(420, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The Next button is left alone, so a "next" in the recorded list would mean that a link
        // had run the wrong action.
        for (const QString &label :
             {QStringLiteral("Review what I missed"), QStringLiteral("Play it again"), QStringLiteral("Done")}) {
            QWidget *action = view.action(label);
            QVERIFY2(action, qPrintable(label));
            QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center());
        }
        QCOMPARE(ran, (QStringList{"review", "again", "done"}));
    }

    void verdicts_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("chapter");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("7 of 7") << 7 << 7 << true << "Every answer right.";
        // 5 of 10 appears twice to show that a low score is worded differently for a chapter and
        // for a wider round.
        QTest::newRow("5 of 10 chapter") << 5 << 10 << true << "Read the chapter again, then come back to it.";
        QTest::newRow("5 of 10 scope") << 5 << 10 << false << "Worth another round.";
        // Together with the rows above, this puts the limit for the kinder verdict above 5 of 10
        // and no higher than 6 of 10.
        QTest::newRow("6 of 10") << 6 << 10 << false << "Well read. The verses behind the misses are one tap away.";
        // An empty round must not count as perfect although correct equals total, nor as a low
        // score; it gets the middle verdict.
        QTest::newRow("0 of 0") << 0 << 0 << false << "Well read. The verses behind the misses are one tap away.";
    }

    void verdicts()
    {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(bool, chapter);
        QFETCH(QString, verdict);
        QCOMPARE(TriviaCompleteView::verdict(correct, total, chapter), verdict);
    }

    // Fields left out of the braces keep their defaults, and the view chooses its wording from
    // them: without the chapter flag it says "Round finished" and offers "Another round" where a
    // chapter offers "Play it again".
    void completionLayouts()
    {
        TriviaCompleteView perfect({.title = QStringLiteral("Genesis 1"), .correct = 7, .total = 7, .isChapter = true,
                                    .onAgain = [] {}, .onDone = [] {}});
        QCOMPARE(perfect.iconName(), QStringLiteral("emoji_events"));
        QCOMPARE(perfect.kicker(), QStringLiteral("Chapter finished"));
        QVERIFY(!perfect.action(QStringLiteral("Review what I missed")));
        int again = 0;
        TriviaCompleteView scope({.title = QStringLiteral("Whole Bible · Easy to hard"), .correct = 3, .total = 10,
                                  .onAgain = [&again] { ++again; }, .onDone = [] {}, .onReviewMissed = [] {},
                                  .sceneCompletion = TriviaSceneCompletion{}});
        QCOMPARE(scope.kicker(), QStringLiteral("Round finished"));
        QCOMPARE(scope.iconName(), QStringLiteral("check_circle_outline"));
        QCOMPARE(scope.actionLabels(), (QStringList{"Another round", "Review what I missed", "Done"}));
        scope.resize(400, 700);
        scope.show();
        QTest::mouseClick(scope.action(QStringLiteral("Another round")), Qt::LeftButton);
        QCOMPARE(again, 1);
    }

    void scenesTintsAndTheWhyTranslation()
    {
        TriviaSessionRig rig;
        // Exodus 14 is a dark scene with its own colours.
        TriviaSessionScreen *screen = rig.open(TriviaPlayRequest::forChapter(QStringLiteral("exodus"), 14));
        QVERIFY(screen->shownScene());
        QCOMPARE(screen->shownScene()->tone, SceneTone::dark);
        QCOMPARE(screen->progressTints().right, QColor::fromRgba(0xFF6FB283));
        QVERIFY(screen->questionView()->content().overScene);
        QCOMPARE(screen->whyTranslationId(), QStringLiteral("kjv"));
        // A usable id is kept, while a streamed translation and an id that names no translation
        // both come back as kjv.
        QCOMPARE(triviaWhyTranslationFor(QStringLiteral("web")), QStringLiteral("web"));
        QCOMPARE(triviaWhyTranslationFor(QStringLiteral("nkjv")), QStringLiteral("kjv")); // streamed
        QCOMPARE(triviaWhyTranslationFor(QStringLiteral("nowhere")), QStringLiteral("kjv"));
        // A scope round shows the first question's scene; the progress row keeps the results.
        screen = rig.open(TriviaPlayRequest::forScope(TriviaScopeKind::bible, TriviaLevel::ramp, 5));
        QCOMPARE(screen->title(), QStringLiteral("Whole Bible · Easy to hard"));
        QVERIFY(!screen->questions().isEmpty());
        // The round has moved to its second question by the time the colour is read, so segment 0
        // must hold its wrong tint after its question has gone.
        rig.answer(false);
        QCOMPARE(screen->progressRow()->segmentColor(0), screen->progressTints().wrong);

        // A dark app theme shows the night spec, or the plain page without one.
        const QString palette = AppColors::paletteId();
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        screen = rig.open(TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 1));
        // The expected scene comes from the same resolver the app uses, so the checks hold whether
        // or not this chapter has a night scene: the scene view must exist exactly when a spec
        // does.
        const std::optional<SceneSpec> night = SceneResolver::app().forChapter(QStringLiteral("genesis"), 1, true);
        QCOMPARE(screen->shownScene(), night);
        QCOMPARE(bool(screen->sceneView()), night.has_value());
        if (!night) {
            // Without a scene the progress row colours by position, not by result.
            rig.answer(false);
            QVERIFY(screen->progressRow()->segmentColor(0) != screen->progressTints().wrong);
        }
        AppColors::applyPalette(BibleThemePalette::byId(palette));
    }

    // An unknown book still goes through loading and then ends with a message, so the wait is
    // needed before the message is compared.
    void bookJourney()
    {
        TriviaSessionRig rig;
        TriviaBookJourneyScreen nowhere(*rig.router, QStringLiteral("nowhere"), nullptr, &rig.progress);
        QTRY_VERIFY_WITH_TIMEOUT(!nowhere.isLoading(), 15000);
        QCOMPARE(nowhere.message(), QStringLiteral("No such book."));

        auto journey =
                std::make_unique<TriviaBookJourneyScreen>(*rig.router, QStringLiteral("genesis"), nullptr, &rig.progress);
        journey->resize(720, 700);
        journey->show();
        QTRY_VERIFY_WITH_TIMEOUT(!journey->isLoading(), 15000);
        // Genesis has five chapters with trivia here, four on the first level's path and one on
        // the second's.
        QCOMPARE(journey->bands().size(), 2);
        QCOMPARE(journey->bands().at(0)->path()->nodes().size(), 4);
        QCOMPARE(journey->bands().at(1)->path()->nodes().size(), 1);
        // The first level holds the current chapter: no jump.
        QVERIFY(!journey->jumpScheduled());
        QCOMPARE(journey->scroll()->verticalScrollBar()->value(), 0);
        // A node pushes a chapter round of its chapter.
        journey->_play(6, std::nullopt);
        QCOMPARE(rig.router->location(), TriviaPlayRequest::forChapter(QStringLiteral("genesis"), 6).toLocation());
    }

    void aBookOpensAtItsCurrentLevel()
    {
        TriviaSessionRig rig;
        // These fill the four places on the first level, each with 5 of 5, so the current chapter
        // moves to the second level. Each save finishes before the next begins.
        for (const int chapter : {1, 2, 3, 6})
            runWithin(rig.progress.completeChapter(QStringLiteral("genesis"), chapter, 5, 5), 5s);
        auto journey =
                std::make_unique<TriviaBookJourneyScreen>(*rig.router, QStringLiteral("genesis"), nullptr, &rig.progress);
        // The window is lower than in the test above, so that the content is taller than the
        // viewport and there is room to scroll to the second level.
        journey->resize(720, 400);
        journey->show();
        QTRY_VERIFY_WITH_TIMEOUT(!journey->isLoading() && journey->bands().size() == 2, 15000);
        QVERIFY(journey->jumpScheduled());
        TriviaLevelBand *second = journey->bands().at(1);
        // Mapped to the viewport, the position includes the scroll offset: the second level has to
        // end up 12 pixels below the visible top. It is polled because the jump is only scheduled
        // when loading ends.
        QTRY_COMPARE(second->mapTo(journey->scroll()->viewport(), QPoint(0, 0)).y(), 12);
    }
};

// The .moc file included after this holds the meta-object code, which has to be compiled here
// because the Q_OBJECT class is defined in a .cpp file.
LECTORIO_TEST(TriviaSessionTest)

#include "trivia_session_test.moc"
