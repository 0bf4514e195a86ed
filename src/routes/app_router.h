#pragma once

#include "routes/admin_gate_screen.h"

#include <memory>

namespace lectorio {

class OnboardingStore;
class Router;

struct AppRouteServices {
    // Absent until the admin service exists: the dashboard then stays refused.
    AdminAccessCheck adminAccess;
};

// The program's route table with the onboarding redirect, re-run whenever the
// onboarding store notifies; every location change is remembered per tab.
[[nodiscard]] std::unique_ptr<Router> buildRouter(OnboardingStore &onboarding, AppRouteServices services = {});

} // namespace lectorio
