/*
 * Computes the part of the rail shown while a point is held, and converts between rail fractions
 * and strip positions in both directions.
 */
#include "features/chronology/application/chronology_hold_window.h"

#include <algorithm>

namespace lectorio {

std::optional<RailWindow> ChronologyHoldWindow::zoomedWindow() const
{
    if (!_held)
        return std::nullopt;
    double start = *_held - 1.0 / 24.0;
    double end = *_held + 1.0 / 24.0;
    // At an end the window slides instead of shrinking: held at 0, -1/24 to 1/24 becomes 0 to
    // 1/12.
    if (start < 0) {
        end -= start;
        start = 0;
    }
    if (end > 1) {
        start -= end - 1;
        end = 1;
    }
    return RailWindow{std::clamp(start, 0.0, 1.0), std::clamp(end, 0.0, 1.0)};
}

std::optional<RailWindow> ChronologyHoldWindow::windowAt(double t) const
{
    const std::optional<RailWindow> zoomed = zoomedWindow();
    if (!zoomed || t <= 0)
        return std::nullopt;
    if (t >= 1)
        return zoomed;
    // Each edge moves linearly from the full rail: a zoomed 0.4 to 0.5 at t 0.5 gives 0.2 to 0.75.
    return RailWindow{zoomed->start * t, 1 - (1 - zoomed->end) * t};
}

std::optional<double> ChronologyHoldWindow::drawnFractionFor(std::optional<double> fraction, double t) const
{
    if (!fraction)
        return std::nullopt;
    const std::optional<RailWindow> window = windowAt(t);
    if (!window)
        return fraction;
    const double span = window->end - window->start;
    if (span <= 0)
        return fraction;
    // Fractions outside the window are pinned to its nearer edge.
    return std::clamp((*fraction - window->start) / span, 0.0, 1.0);
}

double ChronologyHoldWindow::railFractionFrom(double x, double t) const
{
    const std::optional<RailWindow> window = windowAt(t);
    const double fraction = window ? window->start + x * (window->end - window->start) : x;
    return std::clamp(fraction, 0.0, 1.0);
}

} // namespace lectorio
