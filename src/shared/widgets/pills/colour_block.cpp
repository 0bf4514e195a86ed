/*
 * Paints a rounded rectangle in one colour over the whole of a fixed-size widget, without an
 * outline, so the fill alone sets the shape's edge.
 */
#include "shared/widgets/pills/colour_block.h"

#include "shared/widgets/effects/smooth_painter.h"

namespace lectorio {

ColourBlock::ColourBlock(QColor colour, QSize size, double radius, QWidget *parent)
    : QWidget(parent), _colour(std::move(colour)), _radius(radius)
{
    setFixedSize(size);
}

void ColourBlock::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_colour);
    painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

} // namespace lectorio
