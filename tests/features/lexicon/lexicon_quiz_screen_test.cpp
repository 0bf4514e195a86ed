// The vocabulary quiz screen over a pool of words given to it: rounds, grading
// into the review store, the messages, the title line and the summary.

#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"
#include "lexicon_quiz_answers.h"
#include "features/lexicon/application/lexicon_quiz_round_memory.h"
#include "features/review/application/leitner.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_message.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "features/review/presentation/widgets/quiz_round_summary.h"
#include "features/review/presentation/widgets/quiz_summary_buttons.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "support/gate.h"
#include "support/queued_work.h"
#include "support/kit_pointer.h"
#include "support/quiz_telemetry_rig.h"
#include "support/run_task.h"
#include "support/state_wait.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Greek words of distinct meanings, so that every one has a meaning question.
LexiconQuizPool screenPool(int words, std::optional<QString> title = std::nullopt)
{
    // The letters start at b, because i starts at 1: word 1 is G2001 with "lemma b", "word b" and
    // "meaning b", and word 20 is G2020 with the letter u. Both the id and the gloss follow from i
    // alone, so two pools of the same size hold the same words.
    LexiconQuizPool pool;
    for (int i = 1; i <= words; ++i) {
        const QString strong = QStringLiteral("G%1").arg(2000 + i, 4, 10, QLatin1Char('0'));
        pool.chips.append(LexemeChip{.strong = strong,
                                     .lemma = QStringLiteral("lemma %1").arg(QChar(u'a' + i)),
                                     .translit = QStringLiteral("word %1").arg(QChar(u'a' + i)),
                                     .gloss = QStringLiteral("meaning %1").arg(QChar(u'a' + i))});
    }
    pool.title = std::move(title);
    return pool;
}

// Holds what a quiz screen or home card refers to but does not own: the store, the router, the
// telemetry and the seed counter. Each test declares its rig before its screens, so that the
// screens are destroyed first. A screen outliving the rig would keep dangling references, and its
// freshSeed hook captures the rig itself.
struct QuizScreenRig {
    QuizScreenRig()
    {
        // One route with a blank page is enough for a router to exist. initialLocation has to name
        // a path in the route list, hence both are taken from the same route.
        Router::Config config;
        RouteEntry route;
        route.path = QStringLiteral("/lexicon");
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
        config.initialLocation = route.path;
        router = std::make_unique<Router>(std::move(config));
        // Run to its end here, so that a test can grade words before it opens a screen.
        runToEnd(review.initialize());
    }

    // Seeds 1, 2, 3… for the rounds, the pool given.
    LexiconQuizScreen::Hooks hooks(LexiconQuizPool pool)
    {
        LexiconQuizScreen::Hooks hooks;
        // The set id is ignored, so each set opened through these hooks gets the same pool. With
        // no co_await inside, the task completes without waiting for anything.
        hooks.pool = [pool](std::optional<QString>) -> QCoro::Task<LexiconQuizPool> { co_return pool; };
        // Counted up before it is returned, so the first round dealt has seed 1 and the second
        // seed 2. The counter belongs to the rig, so screens opened one after the other go on
        // counting instead of starting again at 1.
        hooks.freshSeed = [this] { return ++seeds; };
        hooks.telemetry = telemetry.recorder.get();
        return hooks;
    }

    // The screen comes back shown but perhaps still loading, so callers wait for isLoading() to
    // turn false before they read the round. The round memory is passed as a bare pointer: the
    // test owns it and has to keep it longer than the screen. Null, the default, opens a screen
    // with no memory given to it.
    std::unique_ptr<LexiconQuizScreen> open(LexiconQuizPool pool, std::optional<QString> setId = std::nullopt,
                                            LexiconQuizRoundMemory *rounds = nullptr)
    {
        LexiconQuizScreen::Hooks withRounds = hooks(std::move(pool));
        withRounds.rounds = rounds;
        auto screen = std::make_unique<LexiconQuizScreen>(*router, review, nullptr, std::move(setId), std::move(withRounds));
        screen->resize(1280, 800);
        screen->show();
        return screen;
    }

    // Declared before the review store, which is built on a pointer to these preferences. Members
    // are destroyed in reverse order, so the store goes first; swapping the two lines would
    // initialise it from an object not yet built.
    TempPreferences prefs;
    ReviewStore review{&prefs.store()};
    std::unique_ptr<Router> router;
    QuizTelemetryRig telemetry;
    quint64 seeds = 0;
};

} // namespace

// Each slot builds its own rig, so that grades, seeds and telemetry counts never carry over from
// one test to another, and exact values such as seed 2 or a count of 1 can be expected.
class LexiconQuizScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Grades most of the pool before the screen opens, because the round is dealt from the state
    // of the store at that time. The eight places then go to the three due words first and to five
    // of the others.
    void dueWordsComeFirst()
    {
        QuizScreenRig rig;
        const LexiconQuizPool pool = screenPool(20);
        // Seventeen words answered yesterday-right are not due; three have never been asked.
        QStringList due;
        // Indexes 4, 11 and 17 stay ungraded, which are G2005, G2012 and G2018. The rest are
        // graded right just now, which puts a new word in box 2, due tomorrow.
        for (qsizetype i = 0; i < pool.chips.size(); ++i) {
            // The store's key for a word is "lexicon:" and its number, as in lexicon:G2005. It has
            // to match the id of the card the screen makes, or the grades would have no effect on
            // the round.
            const QString id = QStringLiteral("lexicon:") + pool.chips.at(i).strong;
            if (i == 4 || i == 11 || i == 17)
                due << id;
            else
                runToEnd(rig.review.grade(id, true));
        }
        auto screen = rig.open(pool);
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->cards().size(), 20);
        QCOMPARE(screen->round().size(), 8);
        const QStringList round = lexiconQuizCardIds(screen->round());
        // Compared as sets, since only the place of the due words ahead of the others is required,
        // not their order among themselves.
        QCOMPARE(QSet<QString>(round.cbegin(), round.cbegin() + 3), QSet<QString>(due.cbegin(), due.cend()));
        // A word dealt twice would make the set smaller than eight.
        QCOMPARE(QSet<QString>(round.cbegin(), round.cend()).size(), 8);
        QCOMPARE(screen->title(), LexiconQuizScreen::kDailyTitle);
        QVERIFY(screen->progress());
        QVERIFY(lexiconQuizQuestionOf(*screen));
        // The name carries the id of the card asked, so this also shows that the visible question
        // belongs to the first card of the round.
        QCOMPARE(lexiconQuizQuestionOf(*screen)->objectName(),
                 QStringLiteral("LexiconQuizQuestion:") + round.constFirst() + QStringLiteral("#1"));
    }

    // Follows one round from the first answer to the summary, then into a second round. With five
    // words in the pool the round is five long, below the usual eight.
    void aRoundOfFiveGradesEveryAnswer()
    {
        QuizScreenRig rig;
        auto screen = rig.open(screenPool(5), QStringLiteral("file:five"));
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->round().size(), 5);
        // A copy, because the screen's own list is replaced when another round is dealt, while the
        // checks below still need the ids of the first round's cards.
        const QList<ReviewCard> round = screen->round();
        // Every card has its meaning question, asked in the sentence the builder made.
        for (const ReviewCard &card : round) {
            // value() gives an empty optional for an id that is not there, so a card left out and
            // a card without a prepared question both fail here.
            QVERIFY(screen->questions().value(card.id));
            QVERIFY(screen->questions().value(card.id)->before.endsWith(QStringLiteral(" means ")));
        }
        // Read before the first answer; the expected due days are worked out from this moment.
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(answerLexiconQuizQuestion(*screen, true));
        // Only the second card is missed, which gives a score of 4 out of 5 and leaves round.at(1)
        // as the one word still due today.
        QVERIFY(answerLexiconQuizQuestion(*screen, false));
        for (int i = 2; i < 5; ++i)
            QVERIFY(answerLexiconQuizQuestion(*screen, true));
        QCOMPARE(screen->score(), 4);
        QuizRoundSummary *summary = qobject_cast<QuizRoundSummary *>(screen->body());
        QVERIFY(summary);
        QCOMPARE(summary->scoreText(), QStringLiteral("4 of 5 correct"));
        // The progress row stays above the summary, every segment answered.
        QVERIFY(screen->progress());
        // Right the first time: box 2, due tomorrow; wrong: box 1, due today.
        const std::optional<LeitnerState> right = rig.review.stateOf(round.at(0).id);
        QVERIFY(right);
        QCOMPARE(right->box, 2);
        QCOMPARE(right->due, Leitner::dayKey(now.addDays(1)));
        const std::optional<LeitnerState> wrong = rig.review.stateOf(round.at(1).id);
        QVERIFY(wrong);
        QCOMPARE(wrong->box, 1);
        QCOMPARE(wrong->due, Leitner::dayKey(now));
        // Waited for, unlike the score and the grades, which are compared as soon as the last
        // answer is in.
        QTRY_COMPARE(rig.telemetry.count(QStringLiteral("lexicon_quiz_done")), 1);

        // Another round: a fresh order, the missed word first as the only one due, each
        // word's question the same as before.
        const QHash<QString, std::optional<SentenceExercise>> before = screen->questions();
        // The summary is used for this tap only. The new round puts a question in the body in its
        // place, so the pointer should not be used after it.
        tap(lexiconQuizSummaryButton(*summary, QStringLiteral("Another round")));
        // Both conditions are needed: the round has to be loaded and its first question has to
        // have replaced the summary.
        QTRY_VERIFY(!screen->isLoading() && lexiconQuizQuestionOf(*screen));
        QCOMPARE(screen->roundSeed(), quint64(2));
        // The four words answered right moved to tomorrow, so the missed one takes the first place
        // whatever order seed 2 gives the others.
        QCOMPARE(screen->round().constFirst().id, round.at(1).id);
        QCOMPARE(screen->position(), 0);
        QCOMPARE(screen->score(), 0);
        // The seed went from 1 to 2 and the questions stayed equal, so a question must not depend
        // on the seed of the round it is asked in.
        for (const ReviewCard &card : screen->round())
            QCOMPARE(screen->questions().value(card.id), before.value(card.id));
        // Still 1: the event belongs to the end of a round, and dealing the next one must not
        // record it again.
        QCOMPARE(rig.telemetry.count(QStringLiteral("lexicon_quiz_done")), 1);
    }

    // Leaving the quiz and coming back dealt a new round each time.
    // Stepped one turn at a time: the round's first question and the next one after an answer are shown, with the
    // progress above them, the turn they come.
    void eachQuestionIsShownTheTurnItComes()
    {
        QuizScreenRig rig;
        auto screen = rig.open(screenPool(5), QStringLiteral("file:five"));
        QString hidden;
        // Keeps the first hidden part it meets and ignores later ones, so the failure message
        // names where the trouble began. Either part may be null while the round loads, which is
        // no failure.
        const auto lookedAt = [&screen, &hidden] {
            for (QWidget *part : {screen->body(), static_cast<QWidget *>(screen->progress())})
                if (part && !part->isVisible() && hidden.isEmpty())
                    hidden = QString::fromLatin1(part->metaObject()->className()) + QStringLiteral(" arrived hidden");
        };
        // The parts are looked at before the condition is tested, so the very check that ends the
        // wait has examined the new question too. The other way round, a question that arrived
        // hidden could go unnoticed.
        QVERIFY(waitForState([&] {
            lookedAt();
            return !screen->isLoading() && lexiconQuizQuestionOf(*screen);
        }));
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        const int position = screen->position();
        CompleteTheSentenceQuiz *question = lexiconQuizQuestionOf(*screen);
        QVERIFY(answerSentenceQuiz(question, true));
        // The position could move on while the old question is still in the body, so the wait asks
        // for both. The old pointer is only compared, never followed, as its widget may be gone by
        // now.
        QVERIFY(waitForState([&] {
            lookedAt();
            return screen->position() == position + 1 && lexiconQuizQuestionOf(*screen) != question;
        }));
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }

    // Leaves a round after two answers by destroying its screen, then opens the same set id with
    // the same memory. Nothing but the memory object links the two screens' rounds.
    void aRoundInProgressResumes()
    {
        QuizScreenRig rig;
        LexiconQuizRoundMemory rounds;
        QStringList dealt;
        quint64 seed = 0;
        {
            // The inner block stands for the visit: its end destroys the screen, while rounds,
            // declared outside, lives on.
            auto screen = rig.open(screenPool(12), QStringLiteral("file:twelve"), &rounds);
            QTRY_VERIFY(!screen->isLoading());
            dealt = lexiconQuizCardIds(screen->round());
            seed = screen->roundSeed();
            QVERIFY(answerLexiconQuizQuestion(*screen, true));
            QVERIFY(answerLexiconQuizQuestion(*screen, false));
            // The second answer has to have moved the round on before the screen goes, since this
            // position is the one expected on return.
            QTRY_COMPARE(screen->position(), 2);
        }
        auto back = rig.open(screenPool(12), QStringLiteral("file:twelve"), &rounds);
        QTRY_VERIFY(!back->isLoading());
        QCOMPARE(lexiconQuizCardIds(back->round()), dealt);
        QCOMPARE(back->roundSeed(), seed);
        // Two answers were given, one right and one wrong: position 2, score 1.
        QCOMPARE(back->position(), 2);
        QCOMPARE(back->score(), 1);
        // Another quiz keeps its own round.
        auto other = rig.open(screenPool(12), QStringLiteral("file:other"), &rounds);
        // The words are the same as before, so only the set id can keep this round apart from the
        // one in progress.
        QTRY_VERIFY(!other->isLoading());
        QCOMPARE(other->position(), 0);
        // A finished round is not resumed: the next visit deals afresh.
        while (back->position() < back->round().size())
            QVERIFY(answerLexiconQuizQuestion(*back, true));
        // Destroyed before the next visit, so the finished round is judged by what the memory
        // holds and not by a screen still open.
        back.reset();
        auto fresh = rig.open(screenPool(12), QStringLiteral("file:twelve"), &rounds);
        QTRY_VERIFY(!fresh->isLoading());
        QCOMPARE(fresh->position(), 0);
        // The rig's seeds only count up, so a newly dealt round cannot have the seed of the first
        // one; an equal seed would mean the finished round came back.
        QVERIFY(fresh->roundSeed() != seed);
    }

    // Deals four rounds without answering, so the store stays as it was and any change of order
    // comes from the seeds.
    void ordersChangeEveryRound()
    {
        QuizScreenRig rig;
        auto screen = rig.open(screenPool(12));
        QTRY_VERIFY(!screen->isLoading());
        QSet<QString> orders;
        QHash<QString, std::optional<SentenceExercise>> asked;
        for (int round = 0; round < 4; ++round) {
            // Also covers the startRound() at the end of the pass before, whose round may still be
            // loading.
            QTRY_VERIFY(!screen->isLoading());
            orders.insert(lexiconQuizCardIds(screen->round()).join(u','));
            for (const ReviewCard &card : screen->round()) {
                // Two rounds of eight from twelve words have at least four in common, so there are
                // repeated words to compare. A word met for the first time is only recorded.
                if (asked.contains(card.id))
                    QCOMPARE(screen->questions().value(card.id), asked.value(card.id));
                asked.insert(card.id, screen->questions().value(card.id));
            }
            screen->startRound();
        }
        // Asks that the four rounds are not all alike, not that each one differs, as two seeds may
        // deal the same order by chance.
        QVERIFY(orders.size() > 1);
    }

    // A title that comes with the pool is shown as it stands; with neither a set nor a title, the
    // screen uses its daily line. That line is written out here, so a change of its wording is
    // noticed.
    void titleLines()
    {
        QuizScreenRig rig;
        auto set = rig.open(screenPool(4, QStringLiteral("The words behind \"love\"")), QStringLiteral("bespoke:love"));
        QTRY_VERIFY(!set->isLoading());
        QCOMPARE(set->title(), QStringLiteral("The words behind \"love\""));
        // Four Greek words: each card has three others for its distractors.
        QCOMPARE(set->round().size(), 4);
        auto daily = rig.open(screenPool(4));
        QTRY_VERIFY(!daily->isLoading());
        QCOMPARE(daily->title(), QStringLiteral("Today's Greek and Hebrew words"));
    }

    // Covers three outcomes that must stay distinct: a pool with no words, a pool that fails to
    // load, and a good pool whose questions cannot be prepared. Only the second counts as a
    // failure of the screen.
    void messages()
    {
        QuizScreenRig rig;
        // The program's pool of a set no set has: empty, not failed.
        auto unknown = std::make_unique<LexiconQuizScreen>(*rig.router, rig.review, nullptr, QStringLiteral("nope"));
        unknown->show();
        QTRY_VERIFY(!unknown->isLoading());
        QVERIFY(!unknown->hasFailed());
        QVERIFY(unknown->round().isEmpty());
        QuizRoundMessage *empty = qobject_cast<QuizRoundMessage *>(unknown->body());
        QVERIFY(empty);
        QCOMPARE(empty->message(), QStringLiteral("Nothing to quiz yet — the Lexicon needs its definition files before "
                                                  "it can ask what a word means."));
        // With no round there is nothing to count, so the progress row is absent, not just empty.
        QVERIFY(!unknown->progress());

        LexiconQuizScreen::Hooks failing = rig.hooks({});
        failing.pool = [](std::optional<QString>) -> QCoro::Task<LexiconQuizPool> {
            throw std::runtime_error("lexeme index unreadable");
            // Never reached, yet needed: co_return makes the lambda a coroutine, so the exception
            // is kept in the task and thrown where the task is awaited, as a failing load would do
            // it. Without it the call itself would throw.
            co_return {};
        };
        LexiconQuizScreen failed(*rig.router, rig.review, nullptr, std::nullopt, std::move(failing));
        // This screen is never shown, so loading must not depend on show().
        QTRY_VERIFY(failed.hasFailed());
        QVERIFY(!failed.isLoading());
        QCOMPARE(qobject_cast<QuizRoundMessage *>(failed.body())->message(), QStringLiteral("Unable to load this quiz."));

        // A question that cannot be prepared is asked in the plain form the view makes.
        LexiconQuizScreen::Hooks broken = rig.hooks(screenPool(3));
        broken.exercise = [](LexemeChip, LexiconQuizPool, quint64, QString) -> QCoro::Task<std::optional<SentenceExercise>> {
            throw std::runtime_error("no verse");
            co_return std::nullopt;
        };
        LexiconQuizScreen plain(*rig.router, rig.review, nullptr, std::nullopt, std::move(broken));
        plain.show();
        QTRY_VERIFY(!plain.isLoading());
        // The failed questions cost no cards: all three words remain in the round.
        QCOMPARE(plain.round().size(), 3);
        // An empty optional marks the question that could not be prepared, and the check after it
        // shows that the card is asked all the same.
        QVERIFY(!plain.questions().value(plain.round().constFirst().id));
        QVERIFY(lexiconQuizQuestionOf(plain));
    }

    // Built before today's teaser came, the card would be built again when it
    // lands and its "Start a round" replaced under a press.
    void theHomeCardIsBuiltOnceItsTeaserAnswers_data()
    {
        // The column is read back by name and type in the test, so "found" and bool have to match
        // there. The second row matters because a day without a teaser must still end in a built
        // card.
        QTest::addColumn<bool>("found");
        QTest::newRow("a teaser") << true;
        QTest::newRow("none today") << false;
    }

    void theHomeCardIsBuiltOnceItsTeaserAnswers()
    {
        QFETCH(bool, found);
        QuizScreenRig rig;
        // Declared before the card, because the card's teaser task holds a reference to it and
        // waits on it.
        Gate gate;
        const QuizTeaser teaser{.id = QStringLiteral("lexicon:G0026"),
                                .exercise = {.before = "ἀγάπη · agapē means ", .after = ".", .answer = "love",
                                             .options = {"love", "grace", "peace", "faith"}},
                                .kicker = QStringLiteral("TODAY'S WORD · GREEK")};
        LexiconQuizCard card(QPointer<Router>(rig.router.get()), rig.review,
                             {.teaser = [&gate, teaser, found]() -> QCoro::Task<std::optional<QuizTeaser>> {
                                 // Held here until the test opens the gate. What follows reads the
                                 // lambda's captures after the wait, so the lambda has to live as
                                 // long as the task does.
                                 co_await gate.passed();
                                 co_return found ? std::optional(teaser) : std::nullopt;
                             }});
        card.resize(800, 400);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // Gives a card built too early the chance to appear; without it the two checks below could
        // pass merely because nothing had run yet.
        drainQueuedWork();
        QVERIFY(!card.teaserAnswered());
        QVERIFY(!card.card());

        gate.open();
        QTRY_VERIFY(card.teaserAnswered() && card.card());
        QCOMPARE(bool(card.teaser()), found);
        // A QPointer turns null when its widget is destroyed, so a card built a second time is
        // noticed at the end.
        const QPointer<QuizTeaserCard> built(card.card());
        QVERIFY(built->isVisibleTo(&card));
        // One chip for each option of the teaser; without a teaser the card is built all the same,
        // with no chips.
        QCOMPARE(built->chips().size(), found ? 4 : 0);
        drainQueuedWork();
        // The first half catches a card that was deleted, the second one that was replaced while
        // the old still lives.
        QVERIFY(built && built == card.card());
    }

    // A change of the review store (a round graded, a sync) shows the new
    // counts in the built card: the button, the chips and the pick stay.
    void aChangeOfTheReviewStoreKeepsTheHomeCardsControls()
    {
        QuizScreenRig rig;
        // A wrong answer leaves the word in box 1, due today, so the card starts out with one word
        // due.
        runToEnd(rig.review.grade(QStringLiteral("lexicon:G0026"), false));
        const QuizTeaser teaser{.id = QStringLiteral("lexicon:G0026"),
                                .exercise = {.before = "ἀγάπη · agapē means ", .after = ".", .answer = "love",
                                             .options = {"love", "grace", "peace", "faith"}},
                                .kicker = QStringLiteral("TODAY'S WORD · GREEK")};
        LexiconQuizCard card(QPointer<Router>(rig.router.get()), rig.review,
                             {.teaser = [teaser]() -> QCoro::Task<std::optional<QuizTeaser>> { co_return teaser; }});
        card.resize(800, 500);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QTRY_VERIFY(card.teaserAnswered() && card.card());
        drainQueuedWork();
        // The card, its button and its badge are each watched by a QPointer, since any of them
        // could be rebuilt while the others stay.
        const QPointer<QuizTeaserCard> built(card.card());
        const QPointer<QWidget> go(built->goButton());
        const QPointer<QuizTeaserBadge> badge(built->findChild<QuizTeaserBadge *>());
        QVERIFY(go && badge);
        QCOMPARE(badge->text(), QStringLiteral("1 due"));
        // Picked before the store changes, so that a rebuilt or reset teaser would show by losing
        // the pick.
        built->pick(QStringLiteral("love"));
        // Taken in the card's coordinates, so a shift of any widget between the two counts as a
        // move of the button.
        const QRect goAt(go->mapTo(&card, QPoint()), go->size());
        const QList<QuizTeaserOptionChip *> chips = built->chips();

        // Another word than the teaser's, so the count changes while the teaser itself has no
        // reason to.
        runToEnd(rig.review.grade(QStringLiteral("lexicon:G0025"), false));
        drainQueuedWork();
        QVERIFY(built && built == card.card());
        QVERIFY(go && go == built->goButton());
        QCOMPARE(QRect(go->mapTo(&card, QPoint()), go->size()), goAt);
        // Compares the widget pointers in order, so chips made anew with the same texts would
        // still differ.
        QCOMPARE(built->chips(), chips);
        QCOMPARE(built->picked(), std::optional<QString>(QStringLiteral("love")));
        QVERIFY(badge && badge == built->findChild<QuizTeaserBadge *>());
        QCOMPARE(badge->text(), QStringLiteral("2 due"));
        QCOMPARE(card.progress(), (QuizProgress{.due = 2, .learned = 0}));
    }

    void theHomeCardCountsLexiconCards()
    {
        QuizScreenRig rig;
        runToEnd(rig.review.grade(QStringLiteral("lexicon:G0026"), false));
        // Due today like the lexicon word, but under another prefix: were it counted, the card
        // would show two due, not one.
        runToEnd(rig.review.grade(QStringLiteral("topic:grace"), false));
        const QuizTeaser teaser{.id = QStringLiteral("lexicon:G0026"),
                                .exercise = {.before = "ἀγάπη · agapē means ", .after = ".", .answer = "love",
                                             .options = {"love", "grace", "peace", "faith"}},
                                .kicker = QStringLiteral("TODAY'S WORD · GREEK")};
        LexiconQuizCard card(QPointer<Router>(rig.router.get()), rig.review,
                             {.teaser = [teaser]() -> QCoro::Task<std::optional<QuizTeaser>> { co_return teaser; }});
        card.resize(800, 400);
        card.show();
        QTRY_VERIFY(card.teaser() && card.card());
        QTRY_COMPARE(card.card()->kicker(), QStringLiteral("TODAY'S WORD · GREEK"));
        QCOMPARE(card.card()->statusText(), QStringLiteral("8 questions · about 3 minutes"));
        // Only the lexicon's cards count; every graded answer of one shows at once.
        QCOMPARE(card.progress(), (QuizProgress{.due = 1, .learned = 0}));
        runToEnd(rig.review.grade(QStringLiteral("lexicon:G0025"), false));
        QTRY_COMPARE(card.progress(), (QuizProgress{.due = 2, .learned = 0}));
        QVERIFY(card.teaser());

        // Narrowed, the card keeps its label on the teaser's top edge, however its options wrap.
        QuizTeaser wide = teaser;
        wide.exercise.before = QStringLiteral("בְּרִית · beriyth means ");
        wide.exercise.answer = QStringLiteral("a compact");
        wide.exercise.options = {"food especially bread or grain", "a Pelishtite or inhabitant of Peleseth", "a compact", "to cut"};
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        // Once in the layout, the card is a child of the page and is deleted with it; the page,
        // declared after the rig, goes before the store and router the card uses.
        auto *placed = new LexiconQuizCard(QPointer<Router>(rig.router.get()), rig.review,
                                           {.teaser = [wide]() -> QCoro::Task<std::optional<QuizTeaser>> { co_return wide; }});
        column->addWidget(placed);
        // Takes up the spare height of the page, so the card is left at the height it asks for and
        // the sums below hold.
        column->addStretch(1);
        page.resize(1280, 900);
        page.show();
        QTRY_VERIFY(placed->teaser());
        // Narrows in steps and then widens again, so a height kept from the narrow layout would
        // show at 900.
        for (int width : {1280, 420, 360, 900}) {
            page.resize(width, 900);
            QTRY_COMPARE(placed->card()->mapTo(placed, QPoint()).y(), 42);
            QTRY_COMPARE(placed->card()->parentWidget()->height(), placed->card()->height());
            // Compared at once, as the two waits above let the layout settle first. A teaser 300
            // high needs a card of exactly 342; anything more would be a gap, anything less a cut.
            QCOMPARE(placed->height(), 42 + placed->card()->height());
        }
    }
};

// Q_OBJECT stands in a class declared in a .cpp, so the .moc file has to be included below, after
// the full class.
LECTORIO_TEST(LexiconQuizScreenTest)
#include "lexicon_quiz_screen_test.moc"
