/*
 * Turns lists of colours and stops into brushes for the scene painters. The base build applies the
 * faded palette and the opacity to each colour, then hands the finished stops to makeBrush, where
 * the linear or radial subclass adds its geometry. The result is kept in mutable members, so even
 * a const call may change the spec, and a repeated call with the same key makes no new brush.
 */
#include "features/living_scene/presentation/scenes/scene_gradients.h"

#include <QColor>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace lectorio {

GradientSpec::GradientSpec(QList<quint32> colors, QList<double> stops)
    : _colors(std::move(colors)), _stops(std::move(stops))
{
}

std::shared_ptr<const QBrush> GradientSpec::build(const FadedColors *faded, double opacity) const
{
    // Opacity counts in thousandths and the lowest bit tells faded from plain: 0.5 with a palette
    // gives 500 * 2 + 1 = 1001. Opacities that round to the same thousandth share one brush.
    const int key = int(std::lround(1000 * opacity)) * 2 + (faded ? 1 : 0);
    if (_built && key == _key)
        return _built;
    QGradientStops stops;
    stops.reserve(_colors.size());
    for (qsizetype i = 0; i < _colors.size(); ++i) {
        QColor color = QColor::fromRgba(fadedOr(faded, _colors[i]));
        color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
        // value() yields 0 where the stop list is shorter than the colour list, so a missing stop
        // is not an out-of-range read.
        stops.push_back({_stops.value(i), color});
    }
    _built = std::make_shared<const QBrush>(makeBrush(stops));
    _key = key;
    return _built;
}

LinearSpec::LinearSpec(QList<quint32> colors, QList<double> stops, QPointF from, QPointF to)
    : GradientSpec(std::move(colors), std::move(stops)), _from(from), _to(to)
{
}

LinearSpec LinearSpec::vertical(QList<quint32> colors, QList<double> stops, double y0, double y1)
{
    return {std::move(colors), std::move(stops), {0, y0}, {0, y1}};
}

QBrush LinearSpec::makeBrush(const QGradientStops &stops) const
{
    QLinearGradient gradient(_from, _to);
    gradient.setStops(stops);
    return QBrush(gradient);
}

RadialSpec::RadialSpec(QList<quint32> colors, QList<double> stops, QPointF center, double radius,
                       std::optional<QTransform> matrix)
    : GradientSpec(std::move(colors), std::move(stops)), _center(center), _radius(radius), _matrix(matrix)
{
}

RadialSpec RadialSpec::ellipse(double cx, double cy, double rx, double ry, QList<quint32> colors, QList<double> stops)
{
    return {std::move(colors), std::move(stops), {0, 0}, 1, QTransform(rx, 0, 0, ry, cx, cy)};
}

QRectF RadialSpec::reach() const
{
    const QRectF circle(_center.x() - _radius, _center.y() - _radius, 2 * _radius, 2 * _radius);
    return _matrix ? _matrix->mapRect(circle) : circle;
}

QBrush RadialSpec::makeBrush(const QGradientStops &stops) const
{
    QRadialGradient gradient(_center, _radius);
    gradient.setStops(stops);
    QBrush brush(gradient);
    // The matrix is set on the brush, so it stretches the gradient while the geometry being filled
    // keeps its own shape.
    if (_matrix)
        brush.setTransform(*_matrix);
    return brush;
}

} // namespace lectorio
