/*
 * Fills an OnboardingFunnel from the report's onboarding object: counts strictly, lists row by row
 * through the record readers, and guest outcomes from the funnel object itself. A wrong type in a
 * strict count throws out of the whole read, so no partly filled funnel is returned.
 */
#include "features/admin/application/admin_onboarding_models.h"

#include "features/admin/application/admin_report_reading.h"

namespace lectorio {

using admin_json::listAt;
using admin_json::strictCount;

std::optional<OnboardingFunnel> OnboardingFunnel::fromJson(const Json &value)
{
    return admin_json::objectOrNone<OnboardingFunnel>(value, [&](OnboardingFunnel &funnel) {
        funnel.started = strictCount(value, "started");
        funnel.completed = strictCount(value, "completed");
        funnel.existing = strictCount(value, "existing");
        funnel.inProgress = strictCount(value, "inProgress");
        funnel.abandoned = strictCount(value, "abandoned");
        funnel.skippedTour = strictCount(value, "skippedTour");
        funnel.skippedCompleted = strictCount(value, "skippedCompleted");
        funnel.medianMinutes = admin_json::strictReal(value, "medianMinutes");
        funnel.steps = listAt(value, "steps", OnboardingFunnelStep::fromJson);
        funnel.slides = listAt(value, "slides", OnboardingSlideStall::fromJson);
        funnel.dwell = listAt(value, "dwell", OnboardingSlideDwell::fromJson);
        funnel.slideReach = listAt(value, "slideReach", OnboardingSlideReach::fromJson);
        // Takes the whole object, not a member of it, because the guest counts sit beside
        // "started" and "completed".
        funnel.guestStats = OnboardingGuestStats::fromJson(value);
        funnel.finishers = listAt(value, "finishers", OnboardingFinisher::fromJson);
    });
}

} // namespace lectorio
