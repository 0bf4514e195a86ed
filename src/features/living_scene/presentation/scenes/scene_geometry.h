#pragma once

// Paths of the living scenes made from SVG path data once and kept for the
// process, their bounds, and contours measured for dashes along them.

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace lectorio {

// One contour flattened into a polyline: its length, and any stretch of it.
class ContourMetrics final {
public:
    explicit ContourMetrics(QPolygonF points);

    [[nodiscard]] double length() const { return _lengths.isEmpty() ? 0 : _lengths.back(); }
    // The stretch from start to end (distances along the contour), beginning with a move.
    [[nodiscard]] QPainterPath extract(double start, double end) const;
    [[nodiscard]] QPointF pointAt(double distance) const;

private:
    QPolygonF _points;
    QList<double> _lengths; // distance of each point from the first
};

class SceneGeometry final {
public:
    SceneGeometry() = delete;

    [[nodiscard]] static const QPainterPath &path(const QString &data);
    [[nodiscard]] static QRectF bounds(const QString &data);
    // Made anew on each call from the cached path.
    [[nodiscard]] static QList<ContourMetrics> metrics(const QString &data);
    [[nodiscard]] static QList<ContourMetrics> metricsOf(const QPainterPath &path);
};

} // namespace lectorio
