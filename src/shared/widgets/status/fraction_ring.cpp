/*
 * Draws a round-capped arc with the caller's painter, whose pen stays changed afterwards.
 */
#include "shared/widgets/status/fraction_ring.h"

#include "theme/app_colors.h"

#include <QPainter>

#include <algorithm>

namespace lectorio {

void paintFractionRing(QPainter &painter, const QPointF &centre, double diameter, double stroke, double fraction)
{
    const QRectF ring(centre.x() - diameter / 2 + stroke / 2, centre.y() - diameter / 2 + stroke / 2, diameter - stroke,
                      diameter - stroke);
    QPen pen(AppColors::primary(), stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Angles are in sixteenths of a degree and negative spans run clockwise: 0.25 gives -1440, a
    // quarter turn.
    painter.drawArc(ring, 90 * 16, -int(std::min(1.0, fraction) * 360 * 16));
}

} // namespace lectorio
