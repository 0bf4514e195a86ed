#pragma once

// Answering the vocabulary quiz's questions as the user does: a word into the
// blank, check, continue.

#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_summary_buttons.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "support/kit_pointer.h"

#include <QTest>

namespace lectorio::test {

inline CompleteTheSentenceQuiz *lexiconQuizQuestionOf(LexiconQuizScreen &screen)
{
    return qobject_cast<CompleteTheSentenceQuiz *>(screen.body());
}

// The answer, or another of the options; false when the screen did not move on.
inline bool answerLexiconQuizQuestion(LexiconQuizScreen &screen, bool right)
{
    const int position = screen.position();
    CompleteTheSentenceQuiz *quiz = lexiconQuizQuestionOf(screen);
    if (!quiz || !quiz->exercise())
        return false;
    QString word = quiz->exercise()->answer;
    if (!right)
        for (const QString &option : quiz->exercise()->options)
            if (option != quiz->exercise()->answer)
                word = option;
    quiz->chooseWord(word);
    if (!QTest::qWaitFor([quiz] { return quiz->state() == CompleteTheSentenceQuiz::State::filled; }, 5000))
        return false;
    quiz->check();
    if (!QTest::qWaitFor([quiz] { return quiz->resultBar() && quiz->resultBar()->continueButton(); }, 5000))
        return false;
    tap(quiz->resultBar()->continueButton());
    return QTest::qWaitFor([&screen, position] { return screen.position() == position + 1; }, 5000);
}

// The ids of cards, in order.
inline QStringList lexiconQuizCardIds(const QList<ReviewCard> &cards)
{
    QStringList ids;
    for (const ReviewCard &card : cards)
        ids << card.id;
    return ids;
}

inline QuizSummaryButton *lexiconQuizSummaryButton(QWidget &summary, const QString &label)
{
    for (auto *button : summary.findChildren<QuizSummaryButton *>())
        if (button->label() == label)
            return button;
    return nullptr;
}

} // namespace lectorio::test
