#pragma once

// What a quiz round's page shows below its progress row, one at a time: a
// spinner while the round is dealt, a message when it failed or is empty,
// the current question, or the summary once every question is answered.

#include "features/review/presentation/widgets/quiz_round_summary.h"

#include <QString>

#include <functional>

class QWidget;

namespace lectorio {

struct QuizRoundBodyState final {
    bool loading = false;
    bool failed = false;
    QString failedMessage;
    QString emptyMessage;
    int roundSize = 0;
    int position = 0;
};

// The body for the state; `question` makes the current question's view.
[[nodiscard]] QWidget *quizRoundBody(const QuizRoundBodyState &state, const std::function<QWidget *()> &question,
                                     QuizRoundSummary::Options summary);
// The same with a summary of the host's own.
[[nodiscard]] QWidget *quizRoundBody(const QuizRoundBodyState &state, const std::function<QWidget *()> &question,
                                     const std::function<QWidget *()> &summary);

} // namespace lectorio
