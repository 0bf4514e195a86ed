#pragma once

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

namespace lectorio {

// A fully rounded pill filling the box: the fill, then the outline inside its edge.
void paintPill(QPainter &painter, const QRectF &box, const QColor &fill, const std::optional<QColor> &outline = {},
               double outlineWidth = 1.0);

} // namespace lectorio
