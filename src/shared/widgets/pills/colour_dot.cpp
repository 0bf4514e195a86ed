/*
 * Paints a circle that touches all four sides of a square widget fixed at the given diameter,
 * without an outline, so nothing extends past the edge.
 */
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/pills/colour_dot.h"

#include <QPainter>

namespace lectorio {

ColourDot::ColourDot(QColor colour, int diameter, QWidget *parent) : QWidget(parent), _colour(std::move(colour))
{
    setFixedSize(diameter, diameter);
}

void ColourDot::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_colour);
    painter.drawEllipse(QRectF(rect()));
}

} // namespace lectorio
