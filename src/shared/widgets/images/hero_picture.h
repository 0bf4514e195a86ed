#pragma once

// The picture of a tab's hero header: the image covering the box from its
// top edge, or the primary gradient when there is no image.

#include <QImage>
#include <QRectF>

class QPainter;

namespace lectorio {

void paintHeroPicture(QPainter &painter, const QRectF &box, const QImage &picture);

} // namespace lectorio
