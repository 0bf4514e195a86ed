#pragma once

// Antialiased discs drawn straight into a premultiplied image, far to near:
// the inside of each disc is filled row by row and only its rim is blended by
// coverage. Hundreds of discs cost a fraction of what painting them one by
// one through a painter does.

#include <QColor>
#include <QImage>
#include <QPointF>

namespace lectorio {

// A disc in the image's own pixels.
void fillDisc(QImage &image, QPointF centre, double radius, QRgb opaqueColour);
// A translucent disc laid over what is there (source over), so that where
// two overlap they darken each other.
void blendDisc(QImage &image, QPointF centre, double radius, QRgb colour, double alpha);

} // namespace lectorio
