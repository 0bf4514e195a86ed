#pragma once

#include "shared/navigation/admin_gate_screen.h"

#include <memory>

namespace lectorio {

class AppServices;
class OnboardingStore;
class Router;

struct AppRouteServices {
    // Absent (tests without a boot): the dashboard stays refused.
    AdminAccessCheck adminAccess;
    AdminReportsSource adminReports;
};

// The program's route table with the onboarding redirect, re-run whenever the
// onboarding store notifies; every location change is remembered per tab.
[[nodiscard]] std::unique_ptr<Router> buildRouter(OnboardingStore &onboarding, AppRouteServices services = {});
// The same over the container's onboarding store; the shells reach their
// stores through the container, which outlives the router.
[[nodiscard]] std::unique_ptr<Router> buildRouter(AppServices &container, AppRouteServices services = {});

} // namespace lectorio
