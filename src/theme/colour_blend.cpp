/*
 * Blends and alpha changes on 8-bit colour channels, each result rounded and held to 0..255.
 */
#include "theme/colour_blend.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// At t = 0.25, 10 and 20 give 12.5, rounded to 13; a t outside 0..1 extrapolates until the clamp
// stops it.
int blendChannel(int a, int b, double t) { return std::clamp(int(std::lround(a + (b - a) * t)), 0, 255); }

} // namespace

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    return QColor(blendChannel(a.red(), b.red(), t), blendChannel(a.green(), b.green(), t),
                  blendChannel(a.blue(), b.blue(), t), blendChannel(a.alpha(), b.alpha(), t));
}

QColor withAlpha(const QColor &colour, double alpha)
{
    QColor result = colour;
    result.setAlpha(std::clamp(int(std::lround(alpha * 255.0)), 0, 255));
    return result;
}

QColor compositeOver(const QColor &colour, const QColor &backdrop)
{
    // The backdrop's own alpha is not read; it counts as opaque.
    const double a = colour.alphaF();
    const auto mix = [a](int top, int bottom) { return std::clamp(int(std::lround(top * a + bottom * (1 - a))), 0, 255); };
    return QColor(mix(colour.red(), backdrop.red()), mix(colour.green(), backdrop.green()),
                  mix(colour.blue(), backdrop.blue()));
}

} // namespace lectorio
