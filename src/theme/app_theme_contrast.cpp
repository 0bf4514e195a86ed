/*
 * Measures colours by WCAG contrast and keeps a preferred colour when it reaches the wanted ratio,
 * else moves on to a stronger one. accentOn, controlToneOn and readableHueOn end in legibleOn,
 * which has an answer for whatever background it gets. Results that come from AppColors hold for
 * the scheme at the call, so they have to be asked for again after a palette change.
 */
#include "theme/app_theme_contrast.h"

#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QtMath>

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kLegibleRatio = 4.5;
constexpr double kControlRatio = 3.0;
// Above this luminance a background counts as light.
constexpr double kLightBackground = 0.45;
constexpr QRgb kNearBlack = 0xFF11100F;
constexpr QRgb kNearWhite = 0xFFF8F6F3;
constexpr int kLightnessSteps = 24;
constexpr double kLightnessStep = 0.04;

// Undoes the sRGB transfer curve, as luminance is a weighted sum of linear light; the curve has a
// straight part near black.
double linearChannel(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

bool readableOn(const QColor &colour, const QColor &background, const std::optional<QColor> &fill, double ratio)
{
    return contrastRatio(colour, background) >= ratio && (!fill || contrastRatio(colour, *fill) >= ratio);
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF())
        + 0.0722 * linearChannel(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Adding 0.05 keeps the divisor above zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(const QColor &background)
{
    if (contrastRatio(AppColors::text(), background) >= kLegibleRatio)
        return AppColors::text();
    // Serves fills such as the primary colour: on that of "dark", white text reaches about 1.9 but
    // the page background about 9.1.
    if (contrastRatio(AppColors::background(), background) >= kLegibleRatio)
        return AppColors::background();
    return QColor::fromRgba(relativeLuminance(background) > kLightBackground ? kNearBlack : kNearWhite);
}

QColor accentOn(const QColor &background, double minRatio)
{
    if (contrastRatio(AppColors::primary(), background) >= minRatio)
        return AppColors::primary();
    return legibleOn(background);
}

QColor controlToneOn(const QColor &background, const std::optional<QColor> &andFill)
{
    if (readableOn(AppColors::textMuted(), background, andFill, kControlRatio))
        return AppColors::textMuted();
    if (readableOn(AppColors::textSecondary(), background, andFill, kControlRatio))
        return AppColors::textSecondary();
    return legibleOn(background);
}

QColor readableHueOn(const QColor &colour, const QColor &background, double minRatio)
{
    if (contrastRatio(colour, background) >= minRatio)
        return colour;
    const QColor hsl = colour.toHsl();
    const double direction = relativeLuminance(background) > kLightBackground ? -1.0 : 1.0;
    for (int i = 1; i <= kLightnessSteps; ++i) {
        // Counted from the original lightness, not from the last candidate. From 0.5 on a light
        // background it tries 0.46, 0.42 and so on; step 13 would be -0.02, which ends the search.
        const double lightness = hsl.lightnessF() + direction * kLightnessStep * i;
        if (lightness < 0.0 || lightness > 1.0)
            break;
        const QColor candidate = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF());
        if (contrastRatio(candidate, background) >= minRatio)
            return candidate;
    }
    return legibleOn(background);
}

QColor tintOn(const QColor &tint, const QColor &ground, double minRatio)
{
    if (contrastRatio(tint, ground) >= minRatio)
        return tint;
    // One fixed blend, with its own threshold of 0.5 and no second measurement.
    const bool lightGround = relativeLuminance(ground) > 0.5;
    return lightGround ? lerpColor(tint, Qt::black, 0.45) : lerpColor(tint, Qt::white, 0.55);
}

} // namespace lectorio
