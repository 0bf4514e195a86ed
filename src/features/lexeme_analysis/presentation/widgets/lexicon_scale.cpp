/*
 * Turns numbers into theme colours and bar lengths for the lexicon's charts. LexiconScale::of
 * copies the current AppColors values, and fill and secondary then work from that copy without
 * asking the theme again, so following a theme change takes a new call of of. The bar painter
 * reads its track colour from the theme each time it paints.
 */
#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"

#include "theme/app_colors.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QRectF>

namespace lectorio {

namespace {

double lexiconScaleChannel(double c)
{
    // Undoes the sRGB transfer curve, because the luminance weights in inkOn apply to linear
    // light.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QColor lexiconAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

LexiconScale LexiconScale::of()
{
    const bool dark = AppColors::brightness() == Brightness::dark;
    LexiconScale scale;
    scale.accent = AppColors::primary();
    scale.surface = AppColors::surface();
    scale.empty = dark ? lexiconAlpha(AppColors::borderLight(), 0.28) : lexiconAlpha(AppColors::border(), 0.42);
    scale.contrast = dark ? QColor(Qt::black) : QColor(Qt::white);
    scale.dark = dark;
    return scale;
}

QColor LexiconScale::fill(double value, double maximum) const
{
    if (value <= 0 || maximum <= 0)
        return empty;
    const double t = std::clamp(value / maximum, 0.0, 1.0);
    const double eased = t * (2 - t);
    // It differs from the accent in alpha alone, so the mix changes only opacity. Half the maximum
    // eases to 0.5 * 1.5 = 0.75, which on a light theme with an opaque accent gives 0.14 + 0.86 *
    // 0.75 = 0.785.
    const QColor from = lexiconAlpha(accent, dark ? 0.22 : 0.14);
    const auto mix = [eased](double a, double b) { return a + (b - a) * eased; };
    QColor colour;
    colour.setRgbF(float(mix(from.redF(), accent.redF())), float(mix(from.greenF(), accent.greenF())),
                   float(mix(from.blueF(), accent.blueF())), float(mix(from.alphaF(), accent.alphaF())));
    return colour;
}

QColor LexiconScale::inkOn(const QColor &fill)
{
    const double luminance = 0.2126 * lexiconScaleChannel(fill.redF()) + 0.7152 * lexiconScaleChannel(fill.greenF())
                             + 0.0722 * lexiconScaleChannel(fill.blueF());
    return luminance > 0.5 ? QColor(0, 0, 0, 222) : QColor(Qt::white);
}

LexiconScale LexiconScale::secondary() const
{
    LexiconScale turned = *this;
    float hue = 0, saturation = 0, lightness = 0, alpha = 0;
    accent.getHslF(&hue, &saturation, &lightness, &alpha);
    // An achromatic base has no hue (-1): it stays as it is.
    if (hue >= 0)
        turned.accent = QColor::fromHslF(std::fmod(hue + 150.0F / 360.0F, 1.0F), saturation, lightness, alpha);
    return turned;
}

QColor lexiconGroupColour(int order)
{
    static const QRgb palette[] = {0xFFE69F00, 0xFF0072B2, 0xFFF0E442, 0xFFB2182B, 0xFF56B4E9};
    // The second modulo brings negative orders into range: -1 % 5 is -1, and adding 5 gives index
    // 4.
    return QColor::fromRgba(palette[((order % 5) + 5) % 5]);
}

double lexiconBarFraction(double value, double top, double floor)
{
    // A value of 0 still returns `floor` when `top` is positive. `floor` must not exceed 1, or
    // std::clamp is undefined.
    return top <= 0 ? 0.0 : std::clamp(value / top, floor, 1.0);
}

void paintLexiconBar(QPainter &painter, const QRectF &track, double fraction, const QColor &fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(track, 3, 3);
    if (fraction <= 0)
        return;
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), 3, 3);
}

} // namespace lectorio
