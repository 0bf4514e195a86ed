#pragma once

// The constant tables of the storm: its clouds and its three bands of sea.

#include <QString>

#include <array>

namespace lectorio {

struct CloudBank final {
    double x, y, halfWidth, halfHeight;
    double period, delay;
    double opacity;
};

// In drawing order; the bolt is drawn between the second and the third.
inline constexpr std::array<CloudBank, 5> kJonahClouds{{
    {120, 380, 170, 30, 24, 0, 0.35},
    {330, 470, 160, 26, 30, -8, 0.45},
    {80, 566, 150, 30, 22, -4, 1.0},
    {300, 552, 180, 34, 28, -12, 1.0},
    {200, 598, 200, 26, 20, -6, 1.0},
}};

struct WaveBand final {
    double top, bottom; // of its gradient
    quint32 topColor, bottomColor;
    double driftPeriod, bobPeriod, bobDelay;
    double foamOpacity;
};

// Far to near, which is also the drawing order.
inline constexpr std::array<WaveBand, 3> kJonahBands{{
    {618, 700, 0xFF3A4B57, 0xFF26333E, 16.0, 5.2, 0, 0.3},
    {678, 780, 0xFF31434E, 0xFF1B2831, 10.0, 4.1, -1.2, 0.5},
    {760, 932, 0xFF283945, 0xFF0F1920, 6.5, 3.3, -0.6, 0.6},
}};

// Each band's crest as SVG-like text, "M0,626.0 L5,628.0 …", 173 points.
[[nodiscard]] const std::array<QString, 3> &jonahCrestLines();

} // namespace lectorio
