#include "shared/widgets/pills/colour_dot.h"

#include <QPainter>

namespace lectorio {

ColourDot::ColourDot(QColor colour, int diameter, QWidget *parent) : QWidget(parent), _colour(std::move(colour))
{
    setFixedSize(diameter, diameter);
}

void ColourDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_colour);
    painter.drawEllipse(QRectF(rect()));
}

} // namespace lectorio
