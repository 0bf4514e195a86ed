#pragma once

// Opaque antialiased discs drawn straight into a premultiplied image, far to
// near: the inside of each disc is filled row by row and only its rim is
// blended by coverage. Hundreds of discs cost a fraction of what painting
// them one by one through a painter does.

#include <QColor>
#include <QImage>
#include <QPointF>

namespace lectorio {

// A disc in the image's own pixels.
void fillDisc(QImage &image, QPointF centre, double radius, QRgb opaqueColour);

} // namespace lectorio
