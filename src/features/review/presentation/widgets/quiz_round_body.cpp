/*
 * Picks the one widget that fits the round's state and builds it afresh on each call, without a
 * parent, so the caller has to place it.
 */
#include "features/review/presentation/widgets/quiz_round_body.h"

#include "features/review/presentation/widgets/quiz_round_message.h"
#include "shared/widgets/status/loading_ring.h"

#include <QVBoxLayout>
#include <QWidget>

namespace lectorio {

QWidget *quizRoundBody(const QuizRoundBodyState &state, const std::function<QWidget *()> &question,
                       QuizRoundSummary::Options summary)
{
    // The lambda may capture by reference because the other overload calls it, at most once,
    // before returning.
    return quizRoundBody(state, question, [&state, &summary]() -> QWidget * {
        summary.total = state.roundSize;
        return new QuizRoundSummary(std::move(summary));
    });
}

QWidget *quizRoundBody(const QuizRoundBodyState &state, const std::function<QWidget *()> &question,
                       const std::function<QWidget *()> &summary)
{
    // Loading is tested first, since a round not yet dealt can have size 0 and would otherwise
    // read as empty.
    if (state.loading) {
        auto *waiting = new QWidget;
        auto *centre = new QVBoxLayout(waiting);
        centre->addWidget(new LoadingRing(nullptr), 0, Qt::AlignCenter);
        return waiting;
    }
    if (state.failed)
        return new QuizRoundMessage(state.failedMessage);
    if (state.roundSize == 0)
        return new QuizRoundMessage(state.emptyMessage);
    // In a round of 5, positions 0 to 4 ask a question and 5 brings the summary.
    if (state.position < state.roundSize)
        return question();
    return summary();
}

} // namespace lectorio
