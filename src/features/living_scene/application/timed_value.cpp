/*
 * Evaluates and redirects a timed move without storing any progress: the value follows from the
 * clock and the move's fields alone.
 */
#include "features/living_scene/application/timed_value.h"

namespace lectorio {

double TimedValue::at(double t) const
{
    // Also keeps a zero duration out of the division below.
    if (duration <= 0)
        return to;
    const double p = (t - start - delay) / duration;
    if (p <= 0)
        return from;
    if (p >= 1)
        return to;
    return from + (to - from) * curve(p);
}

TimedValue TimedValue::retarget(const EasingCurve &newCurve, double target, double newDuration, double now,
                                std::optional<double> newDelay) const
{
    // Returning early keeps the running move's start and curve, so applying the same target
    // repeatedly does not restart it.
    if (target == to)
        return *this;
    return {at(now), target, now, newDuration, newDelay.value_or(delay), newCurve};
}

} // namespace lectorio
