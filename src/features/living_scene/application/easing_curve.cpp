#include "features/living_scene/application/easing_curve.h"

#include <cmath>

namespace lectorio {

namespace {

// One coordinate of the Bézier with end points 0 and 1 at parameter u.
double bezierCoordinate(double a, double b, double u)
{
    const double v = 1 - u;
    return 3 * v * v * u * a + 3 * v * u * u * b + u * u * u;
}

double bezierSlope(double a, double b, double u)
{
    const double v = 1 - u;
    return 3 * v * v * a + 6 * v * u * (b - a) + 3 * u * u * (1 - b);
}

// x(u) is monotonic for control x within 0..1: Newton first, bisection when it stalls.
double parameterForX(double x1, double x2, double p)
{
    constexpr double kTolerance = 1e-7;
    double u = p;
    for (int i = 0; i < 8; ++i) {
        const double error = bezierCoordinate(x1, x2, u) - p;
        if (std::abs(error) < kTolerance)
            return u;
        const double slope = bezierSlope(x1, x2, u);
        if (std::abs(slope) < 1e-6)
            break;
        u -= error / slope;
    }
    double low = 0;
    double high = 1;
    u = p;
    for (int i = 0; i < 60; ++i) {
        const double x = bezierCoordinate(x1, x2, u);
        if (std::abs(x - p) < kTolerance)
            break;
        (x < p ? low : high) = u;
        u = (low + high) / 2;
    }
    return u;
}

} // namespace

double EasingCurve::operator()(double p) const
{
    if (linear)
        return p;
    if (p <= 0)
        return 0;
    if (p >= 1)
        return 1;
    return bezierCoordinate(y1, y2, parameterForX(x1, x2, p));
}

} // namespace lectorio
