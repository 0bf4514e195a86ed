#pragma once

// Answering the vocabulary quiz's questions as the user does: a word into the
// blank, check, continue.

#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"
#include "features/review/presentation/widgets/quiz_summary_buttons.h"
#include "support/sentence_quiz_answers.h"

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
    if (!answerSentenceQuiz(lexiconQuizQuestionOf(screen), right))
        return false;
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
