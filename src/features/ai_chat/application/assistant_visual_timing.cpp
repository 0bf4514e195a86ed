/*
 * Limits frame rate and turns animation progress into visibility and opacity values.
 */
#include "features/ai_chat/application/assistant_visual_timing.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

bool AuraFrameClock::accept(std::chrono::microseconds elapsed)
{
    // A zero _last means no frame yet, so the first is accepted at once.
    if (_last.count() != 0 && elapsed - _last < _interval)
        return false;
    _last = elapsed;
    return true;
}

bool connectorDotLit(double progress, int dot) { return progress + 0.001 >= double(dot) / 5.0; }

bool connectorArrowShown(double progress) { return progress >= 0.999; }

double connectionConnectorProgress(double easedTime) { return std::clamp(easedTime / 0.62, 0.0, 1.0); }

// Starts where the connector ends: 0.62 gives 0, 0.81 gives 0.5.
double connectionBadgeReveal(double easedTime) { return std::clamp((easedTime - 0.62) / 0.38, 0.0, 1.0); }

double ghostPillOpacity(double pulse, double phase)
{
    // A sum of 1.25 wraps to 0.25, giving opacity 0.525.
    const double u = std::fmod(pulse + phase, 1.0);
    const double triangle = u < 0.5 ? 2 * u : 2 * (1 - u);
    return 0.35 + 0.35 * triangle;
}

} // namespace lectorio
