#include "journey_boot.h"

#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"
#include "features/lexicon/presentation/screens/lexicon_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"
#include "features/paths/application/path_lexicon_question.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "features/review/presentation/widgets/quiz_sentence_parts.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "shared/app/app_services.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "support/test_registry.h"

#include <QRegularExpression>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A meaning as the quiz offers it: the gloss's first sense, not a usage note
// ("properly") nor opening with one, nor several senses run together.
bool isShortMeaning(const QString &option)
{
    static const QRegularExpression usageNote(QStringLiteral("^(properly|literally|figuratively|by implication|by extension)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression runOn(QStringLiteral("\\b(especially|i\\.e|etc)\\b"), QRegularExpression::CaseInsensitiveOption);
    return !option.trimmed().isEmpty() && !usageNote.match(option.trimmed()).hasMatch() && !runOn.match(option).hasMatch()
           && option.split(u' ', Qt::SkipEmptyParts).size() <= 12;
}

} // namespace

// From the rail's "Lexicon" entry to the home's quiz card, into today's round,
// and the first word answered with clicks where the controls are drawn.
class LexiconQuizJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void theHomeCardOpensTodaysRound()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // The reading paths ask their lexicon question with this quiz's pieces.
        QVERIFY(PathLexiconQuizPort::program().isFilled());

        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Lexicon")));
        QTRY_COMPARE(journey.location(), QStringLiteral("/lexicon"));
        LexiconQuizCard *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = shownWidgetOf<LexiconQuizCard>(window)) && card->teaser(), 60000);
        // The go button is drawn on the card, which takes the tap where the user sees it.
        QTRY_VERIFY_WITH_TIMEOUT((card = shownWidgetOf<LexiconQuizCard>(window)) && card->card(), 20000);
        QuizTeaserCard *teaser = card->card();
        QWidget *start = teaser->goButton();
        QVERIFY(scrollIntoViewOnWindow(window, start));
        QTRY_VERIFY_WITH_TIMEOUT(start->visibleRegion().contains(start->rect()) && pagesSettledIn(window), 20000);
        const QString missed = clickDrawnAt(window, teaser, start->mapTo(teaser, start->rect().center()));
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        QTRY_COMPARE(journey.location(), QStringLiteral("/lexicon/quiz"));
        LexiconQuizScreen *quiz = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((quiz = shownWidgetOf<LexiconQuizScreen>(window)) && !quiz->isLoading(), 60000);
        QTRY_VERIFY(pagesSettledIn(window));
        QCOMPARE(quiz->title(), QStringLiteral("Today's Greek and Hebrew words"));
        QCOMPARE(quiz->round().size(), 8);
        QTRY_VERIFY(shownWidgetOf<QuizRoundProgress>(*quiz));

        CompleteTheSentenceQuiz *question = nullptr;
        QTRY_VERIFY((question = qobject_cast<CompleteTheSentenceQuiz *>(quiz->body())) && question->exercise());
        const QString cardId = quiz->round().constFirst().id;
        const QString answer = question->exercise()->answer;
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return question->tileFor(answer); });
        QTRY_VERIFY(question->state() == CompleteTheSentenceQuiz::State::filled);
        JOURNEY_CLICK(window, question->checkButton());
        QTRY_VERIFY(question->resultBar() && question->resultBar()->rise() == 1.0);
        QVERIFY(question->isRight());
        JOURNEY_CLICK(window, question->resultBar()->continueButton());
        QTRY_COMPARE(quiz->position(), 1);
        QCOMPARE(quiz->score(), 1);
        // The word went up a box in the shared review store.
        ReviewStore &review = window.services()->featureStore<ReviewStore>();
        QTRY_VERIFY(review.stateOf(cardId) && review.stateOf(cardId)->box == 2);
        QVERIFY(journey.saveScreen(QStringLiteral("lexicon-quiz")));

        // Whatever the draw, each word of the round carries its meaning as a short gloss, not a run
        // of definitions: the answer a "means" question offers for it.
        for (const ReviewCard &word : quiz->round())
            QVERIFY2(isShortMeaning(word.answer), qPrintable(word.id + ": " + word.answer));

        // The rest of the round: every meaning a "means" question offers beside it is short too.
        bool shotMeanings = false;
        for (int position = 1; position < quiz->round().size(); ++position) {
            QTRY_COMPARE(quiz->position(), position);
            QTRY_VERIFY((question = qobject_cast<CompleteTheSentenceQuiz *>(quiz->body())) && question->exercise());
            const SentenceExercise exercise = *question->exercise();
            if (exercise.before.endsWith(QStringLiteral(" means "))) {
                for (const QString &option : exercise.options)
                    QVERIFY2(isShortMeaning(option),
                             qPrintable(exercise.before + "___: " + exercise.options.join(QStringLiteral(" | "))));
                if (!shotMeanings) {
                    QTRY_VERIFY(pagesSettledIn(window));
                    QVERIFY(saveSettledShot(window, QStringLiteral("lexicon-quiz-choices-1280x800.png")));
                    shotMeanings = true;
                }
            }
            JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return question->tileFor(exercise.answer); });
            // Once, "Check" at once, as the chosen word still flies to the blank: the first click counts.
            if (position != 1)
                QTRY_VERIFY(question->state() == CompleteTheSentenceQuiz::State::filled);
            JOURNEY_CLICK(window, question->checkButton());
            QTRY_VERIFY(question->resultBar() && question->resultBar()->rise() == 1.0);
            QVERIFY(question->isRight());
            JOURNEY_CLICK(window, question->resultBar()->continueButton());
        }
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("lexicon-quiz", LexiconQuizJourney)
namespace {
const bool kLexiconQuizJourney = registerJourney("lexicon-quiz", {QStringLiteral("lexicon-quiz")});
} // namespace

#include "lexicon_quiz_journey_test.moc"
