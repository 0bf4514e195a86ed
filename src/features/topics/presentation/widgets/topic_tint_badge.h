#pragma once

// An icon in its colour on a square or circle of that colour at 16 %.

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace lectorio {

// A corner radius of half the box's side draws a circle; the icon is centred.
void paintTopicTintBadge(QPainter &painter, const QRectF &box, const QColor &colour, const QString &icon, double iconSize,
                         double radius);

} // namespace lectorio
