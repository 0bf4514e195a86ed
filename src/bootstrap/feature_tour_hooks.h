#pragma once

namespace lectorio {

// Hands the paths feature's tour slide to the onboarding feature's tours.
void attachFeatureTourHooks();

} // namespace lectorio
