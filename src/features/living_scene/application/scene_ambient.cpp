/*
 * Turns scene time into repeating, eased values by cutting it into periods; nothing is stored
 * between calls, so times may be asked for in any order. The period must not be zero.
 */
#include "features/living_scene/application/scene_ambient.h"

#include "features/living_scene/application/easing_curve.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

double cyclePhase(double period, double time, double delay)
{
    const double x = (time - delay) / period;
    const double phase = x - std::floor(x);
    // A tiny negative x rounds up to exactly 1.
    return phase >= 1 ? 0 : phase;
}

double bounce(double time, double period)
{
    const double phase = cyclePhase(period, time);
    if (phase < 0.5)
        return kEaseInOutCurve(2 * phase);
    return 1 - kEaseInOutCurve(2 * (phase - 0.5));
}

double alternate(double period, double time, double delay, bool reverse)
{
    const double x = (time - delay) / period;
    const double n = std::floor(x);
    const double e = kEaseInOutCurve(std::clamp(x - n, 0.0, 1.0));
    // Before the delay n is negative and fmod can give -1, which still counts as odd, so the
    // alternation runs on unbroken.
    const bool even = std::fmod(n, 2) == 0;
    return even != reverse ? e : 1 - e;
}

double wingScaleY(double time)
{
    return 1 - 0.65 * bounce(time, 0.9);
}

} // namespace lectorio
