#pragma once

// The operators' report of how new installs pass through first-run
// onboarding, read from the admin function's "onboarding" object.

#include "features/admin/application/admin_onboarding_parts.h"
#include "features/admin/application/onboarding_slide_dwell.h"
#include "utils/json.h"

#include <QList>

#include <optional>

namespace lectorio {

struct OnboardingFunnel {
    qint64 started = 0;
    qint64 completed = 0;
    qint64 existing = 0;
    qint64 inProgress = 0;
    qint64 abandoned = 0;
    qint64 skippedTour = 0;
    qint64 skippedCompleted = 0;
    // Median minutes to finish; 0 is a median, none is no median.
    std::optional<double> medianMinutes;
    // In the order received; the first is the top of the funnel.
    QList<OnboardingFunnelStep> steps;
    QList<OnboardingSlideStall> slides;
    QList<OnboardingSlideDwell> dwell;
    QList<OnboardingSlideReach> slideReach;
    OnboardingGuestStats guestStats;
    // Newest first, as the admin function sends them.
    QList<OnboardingFinisher> finishers;

    // None unless value is an object; a count, real or list of the wrong
    // type throws JsonError naming its path.
    [[nodiscard]] static std::optional<OnboardingFunnel> fromJson(const Json &value);
};

} // namespace lectorio
