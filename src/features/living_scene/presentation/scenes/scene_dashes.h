#pragma once

// Dash patterns that move along a contour: the one dash routine of the
// living scenes.

#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QList>
#include <QPainter>
#include <QPen>

#include <utility>

namespace lectorio {

struct DashPattern final {
    QList<double> lengths; // dash, gap, dash, gap …
    double travel = 0;     // distance moved along the path per period
    double period = 1;     // seconds
    double strength = 1;   // alpha factor

    [[nodiscard]] double length() const;

    friend bool operator==(const DashPattern &, const DashPattern &) = default;
};

// The stretches (start, end) along a contour of that length that the pattern
// draws at that phase; an odd list uses its last dash again as the gap.
[[nodiscard]] QList<std::pair<double, double>> dashStretches(double contourLength, const DashPattern &pattern,
                                                             double phase);

void strokeDashes(QPainter &canvas, const ContourMetrics &contour, const DashPattern &pattern, const QPen &paint,
                  double phase);

} // namespace lectorio
