#pragma once

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

namespace lectorio {

// A fully rounded pill filling the box: the fill, then the outline inside its edge.
void paintPill(QPainter &painter, const QRectF &box, const QColor &fill, const std::optional<QColor> &outline = {},
               double outlineWidth = 1.0);
// A rounded box in the colour at that alpha (0..1), without outline; leaves the pen off and the brush on the tint.
void paintTintedBox(QPainter &painter, const QRectF &box, double radius, const QColor &colour, double alpha);

} // namespace lectorio
