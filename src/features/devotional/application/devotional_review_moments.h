#pragma once

// When a devotional session offers a moment of delight to the app-review
// service: one pending trigger, handed out once the streak is long enough.

#include "services/app_review/app_review_trigger.h"

#include <optional>

namespace lectorio {

class DevotionalReviewMoments final {
public:
    // The level's done count after and before banking a step, and its step count.
    void stepBanked(int doneAfter, int doneBefore, int total);
    void flourishDismissed();
    // The pending trigger when eligible and the streak is at least 3; an
    // eligible take clears it either way.
    [[nodiscard]] std::optional<AppReviewTrigger> take(bool eligible, int currentStreak);

    [[nodiscard]] std::optional<AppReviewTrigger> pending() const { return _pending; }

private:
    std::optional<AppReviewTrigger> _pending;
};

} // namespace lectorio
