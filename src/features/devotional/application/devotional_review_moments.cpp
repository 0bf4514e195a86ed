/*
 * Keeps at most one trigger waiting: crossing half of a level sets it if none waits, a dismissed
 * flourish overwrites it, and an eligible take empties it.
 */
#include "features/devotional/application/devotional_review_moments.h"

#include <utility>

namespace lectorio {
namespace {

constexpr int kFewestHalfwaySteps = 2;
constexpr int kReviewStreak = 3;

} // namespace

void DevotionalReviewMoments::stepBanked(int doneAfter, int doneBefore, int total)
{
    // With 5 steps half is 2, so going from 1 done to 2 crosses it; totals below 4 never qualify.
    const int half = total / 2;
    if (half >= kFewestHalfwaySteps && doneBefore < half && doneAfter >= half && !_pending)
        _pending = AppReviewTrigger::devotionalHalfway;
}

void DevotionalReviewMoments::flourishDismissed()
{
    _pending = AppReviewTrigger::devotionalStreakFlourish;
}

std::optional<AppReviewTrigger> DevotionalReviewMoments::take(bool eligible, int currentStreak)
{
    if (!_pending || !eligible)
        return std::nullopt;
    const AppReviewTrigger trigger = *std::exchange(_pending, std::nullopt);
    if (currentStreak < kReviewStreak)
        return std::nullopt;
    return trigger;
}

} // namespace lectorio
