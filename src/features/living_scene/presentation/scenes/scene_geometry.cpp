/*
 * Turns SVG path text into cached painter paths, and paths into flattened contours measured by
 * distance. Running lengths at each point let a contour give a position or cut out a stretch,
 * which is what dash drawing relies on.
 */
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include "features/living_scene/presentation/scenes/svg_path_parser.h"

#include <QHash>
#include <QLineF>
#include <QTransform>

#include <algorithm>

namespace lectorio {

namespace {

// Curves are flattened this many times finer than the design unit, since the
// scenes are painted up to a few pixels per unit.
constexpr double kFlatteningScale = 8;

struct CachedPath {
    QPainterPath path;
    QRectF bounds;
};

// Parses a text once and keeps the result under the text itself. Use the returned reference before
// asking for another new path, since QHash may move its entries when it grows.
const CachedPath &cachedPath(const QString &data)
{
    static QHash<QString, CachedPath> cache;
    auto found = cache.find(data);
    if (found == cache.end()) {
        QPainterPath path = parseSvgPath(data);
        // Measured before the path is moved into the cache.
        const QRectF bounds = path.boundingRect();
        found = cache.insert(data, {std::move(path), bounds});
    }
    return *found;
}

} // namespace

// Stores the distance from the start at each point, so both lists have the same size and the first
// length is 0.
ContourMetrics::ContourMetrics(QPolygonF points) : _points(std::move(points))
{
    double total = 0;
    _lengths.reserve(_points.size());
    for (qsizetype i = 0; i < _points.size(); ++i) {
        if (i > 0)
            total += QLineF(_points[i - 1], _points[i]).length();
        _lengths.push_back(total);
    }
}

QPointF ContourMetrics::pointAt(double distance) const
{
    if (_points.isEmpty())
        return {};
    // Distances outside the contour give its end points.
    distance = std::clamp(distance, 0.0, length());
    // With lengths 0, 10 and 30, distance 15 finds index 2 and lies a quarter of the way from
    // point 1 to point 2. Distance 0 finds index 0, raised to 1 so that a previous point exists.
    const auto upper = std::lower_bound(_lengths.cbegin(), _lengths.cend(), distance);
    const qsizetype i = std::max<qsizetype>(1, upper - _lengths.cbegin());
    // Reached by a contour of one point, which has no segment to interpolate.
    if (i >= _points.size())
        return _points.back();
    const double span = _lengths[i] - _lengths[i - 1];
    // Repeated points make a segment of no length; zero avoids dividing by it.
    const double t = span > 0 ? (distance - _lengths[i - 1]) / span : 0;
    return _points[i - 1] + (_points[i] - _points[i - 1]) * t;
}

QPainterPath ContourMetrics::extract(double start, double end) const
{
    QPainterPath stretch;
    start = std::max(0.0, start);
    end = std::min(length(), end);
    // A reversed range, or one wholly outside the contour, gives an empty path.
    if (_points.isEmpty() || start >= end)
        return stretch;
    stretch.moveTo(pointAt(start));
    // Takes only the points strictly between the ends, so a corner at either end is not added
    // twice. With lengths 0, 10 and 30, the stretch from 5 to 15 passes through the point at 10.
    const auto first = std::upper_bound(_lengths.cbegin(), _lengths.cend(), start) - _lengths.cbegin();
    for (qsizetype i = first; i < _points.size() && _lengths[i] < end; ++i)
        stretch.lineTo(_points[i]);
    stretch.lineTo(pointAt(end));
    return stretch;
}

const QPainterPath &SceneGeometry::path(const QString &data)
{
    return cachedPath(data).path;
}

QRectF SceneGeometry::bounds(const QString &data)
{
    return cachedPath(data).bounds;
}

QList<ContourMetrics> SceneGeometry::metrics(const QString &data)
{
    return metricsOf(path(data));
}

QList<ContourMetrics> SceneGeometry::metricsOf(const QPainterPath &path)
{
    // Enlarging before flattening gives curves finer segments; scaling back keeps the measured
    // lengths in the path's own units.
    const QTransform up = QTransform::fromScale(kFlatteningScale, kFlatteningScale);
    const QTransform down = QTransform::fromScale(1 / kFlatteningScale, 1 / kFlatteningScale);
    QList<ContourMetrics> contours;
    for (const QPolygonF &polygon : path.toSubpathPolygons(up)) {
        // A lone point has no length to measure, so the result can hold fewer contours than the
        // path has subpaths.
        if (polygon.size() > 1)
            contours.push_back(ContourMetrics(down.map(polygon)));
    }
    return contours;
}

} // namespace lectorio
