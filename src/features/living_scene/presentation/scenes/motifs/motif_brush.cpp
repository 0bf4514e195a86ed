/*
 * Gives motif painters a local coordinate system at the motif's anchor and ink that follows the
 * entering value. Calls to enter and leave must pair up, because they save and restore the canvas.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

#include <QPolygonF>

#include <algorithm>

namespace lectorio {

void MotifBrush::enter(bool grow) const
{
    canvas.save();
    canvas.translate(motif.x, motif.y);
    // With s 0.8 and value 0.5 the motif is drawn at 0.4; without growth it stays at 0.8.
    const double scale = grow ? motif.s * value : motif.s;
    canvas.scale(scale, scale);
}

void MotifBrush::leave() const
{
    canvas.restore();
}

double MotifBrush::alpha() const
{
    // The value can overshoot 1 while arriving; that may enlarge the motif but must not raise its
    // opacity past full.
    return std::clamp(value, 0.0, 1.0);
}

quint32 MotifBrush::ink(quint32 color, double opacity) const
{
    return dim(fadedOr(faded, color), opacity * alpha());
}

QBrush fillInk(const MotifBrush &brush, quint32 color, double opacity)
{
    return QBrush(QColor::fromRgba(brush.ink(color, opacity)));
}

QRectF motifBox(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPainterPath motifPolygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

} // namespace lectorio
