/*
 * Draws pill and rounded-box shapes on a painter that the caller has already opened, with
 * paintPill() putting the painter's state back before it returns.
 */
#include "shared/widgets/pills/pill_paint.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

void paintPill(QPainter &painter, const QRectF &box, const QColor &fill, const std::optional<QColor> &outline,
               double outlineWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so the path moves in by half the width: a 1 px outline in a
    // box 24 high gives a shape 23 high with radius 11.5.
    const double inset = outline ? outlineWidth / 2.0 : 0.0;
    const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
    QPainterPath pill;
    pill.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    if (fill.alpha() > 0)
        painter.fillPath(pill, fill);
    if (outline) {
        painter.setPen(QPen(*outline, outlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(pill);
    }
    painter.restore();
}

void paintTintedBox(QPainter &painter, const QRectF &box, double radius, const QColor &colour, double alpha)
{
    QColor tint = colour;
    tint.setAlphaF(float(alpha));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(box, radius, radius);
}

} // namespace lectorio
