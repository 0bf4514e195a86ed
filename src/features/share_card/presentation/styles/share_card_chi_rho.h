#pragma once

// The Chi-Rho monogram, drawn in strokes fitting a square of 2 × s about its centre.

#include <QColor>
#include <QPointF>

class QPainter;
class QPen;

namespace lectorio {

// 0.13 × s, never thinner than 1.1.
[[nodiscard]] double chiRhoStrokeWidth(double s);
void paintChiRho(QPainter &painter, QPointF centre, const QColor &colour, double s);
// The cross-stroke at end `end` of the stroke from `other` to `end`.
void _serif(QPainter &painter, QPointF end, QPointF other, const QPen &pen, double s);

} // namespace lectorio
