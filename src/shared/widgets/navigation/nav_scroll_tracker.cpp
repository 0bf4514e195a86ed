#include "shared/widgets/navigation/nav_scroll_tracker.h"

namespace lectorio {

NavScrollTracker::Outcome NavScrollTracker::scrolled(double delta, double offset, const QString &location)
{
    if (delta > 0) {
        _direction = Direction::reverse;
        _upward = 0;
        return Outcome::hide;
    }
    if (delta == 0)
        return Outcome::none;
    _direction = Direction::forward;
    _upward += -delta;
    const double threshold = location.startsWith(QLatin1String("/bible")) ? kReaderThreshold : kThreshold;
    if (_upward < threshold && offset > 0)
        return Outcome::none;
    return Outcome::show;
}

void NavScrollTracker::idle()
{
    _direction = Direction::idle;
    _upward = 0;
}

void NavScrollTracker::reset() { idle(); }

} // namespace lectorio
