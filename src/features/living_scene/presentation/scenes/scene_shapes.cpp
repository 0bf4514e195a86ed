/*
 * Draws the garden's shapes in a colour the caller has already chosen and reports their bounds,
 * from which a sprout derives its extent and growing point. The two path shapes look their
 * geometry up in SceneGeometry by path data, while the round ones compute it from their numbers.
 */
#include "features/living_scene/presentation/scenes/scene_shapes.h"

#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QPen>

namespace lectorio {

void Circ::paint(QPainter &canvas, const QColor &color) const
{
    // Pen and brush stay changed on the canvas afterwards, so the caller must save and restore
    // around it, as the sprout painter does.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(color);
    canvas.drawEllipse(QPointF(_cx, _cy), _r, _r);
}

QRectF Circ::bounds() const
{
    return {_cx - _r, _cy - _r, 2 * _r, 2 * _r};
}

void Ellip::paint(QPainter &canvas, const QColor &color) const
{
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(color);
    canvas.drawEllipse(bounds());
}

QRectF Ellip::bounds() const
{
    return {_cx - _rx, _cy - _ry, 2 * _rx, 2 * _ry};
}

void FillPath::paint(QPainter &canvas, const QColor &color) const
{
    canvas.fillPath(SceneGeometry::path(_pathData), color);
}

QRectF FillPath::bounds() const
{
    return SceneGeometry::bounds(_pathData);
}

void StrokePath::paint(QPainter &canvas, const QColor &color) const
{
    // The width is in canvas units, so a growing sprout's strokes thicken with it.
    canvas.strokePath(SceneGeometry::path(_pathData), QPen(color, _width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QRectF StrokePath::bounds() const
{
    return SceneGeometry::bounds(_pathData);
}

QRectF unionOf(const ShapeList &shapes)
{
    QRectF united = shapes.front()->bounds();
    for (const auto &shape : shapes)
        united = united.united(shape->bounds());
    return united;
}

// The bounds are taken from the member, as the parameter has been moved from. This relies on
// _shapes being declared before _bounds, because members are initialised in declaration order.
Sprout::Sprout(double delay, ShapeList shapes) : _delay(delay), _shapes(std::move(shapes)), _bounds(unionOf(_shapes)) {}

} // namespace lectorio
