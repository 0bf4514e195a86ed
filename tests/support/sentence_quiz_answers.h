#pragma once

// Answering one complete-the-sentence question as the user does: a word into
// the blank (the answer, or another option), check, continue.

#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "support/kit_pointer.h"

#include <QTest>

namespace lectorio::test {

// False when the question has no exercise or did not get to its continue button.
inline bool answerSentenceQuiz(CompleteTheSentenceQuiz *quiz, bool right)
{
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
    // The result bar is shown a turn after it is built: the user presses continue once it shows.
    if (!QTest::qWaitFor([quiz] { return quiz->resultBar() && isShown(quiz->resultBar()->continueButton()); }, 15000))
        return false;
    tap(quiz->resultBar()->continueButton());
    return true;
}

} // namespace lectorio::test
