#pragma once

// Paints a radar chart: rings, spokes, one polygon per series and the axis
// labels around the outside.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <functional>

class QPainter;

namespace lectorio {

struct RadarSeries {
    // Shown in the legend; also the key that isolates the series.
    QString label;
    QColor color;
    // One per axis, 0 to 1 (1 on the outer ring).
    QList<double> values;
    // A palette colour, read when painting in place of `color`.
    std::function<QColor()> colorRole;

    [[nodiscard]] QColor paintColor() const { return colorRole ? colorRole() : color; }
};

// The radius for an area with the widest and tallest label: the room left
// inside the labels, at least 28, never above 0.42 × the shorter side.
[[nodiscard]] double radarRadius(QSizeF area, QSizeF largestLabel);
// Axis 0 points up; the axes run clockwise. The value is clamped to 0..1.
[[nodiscard]] QPointF radarPoint(QPointF centre, double radius, int axis, int axisCount, double value);
// Width and height of a label laid out at most 2 lines, 0.26 × width wide.
[[nodiscard]] QSizeF radarLabelSize(const QString &label, double areaWidth);

void paintRadarChart(QPainter &painter, QSizeF area, const QStringList &labels, const QList<RadarSeries> &series,
                     int levels);

} // namespace lectorio
