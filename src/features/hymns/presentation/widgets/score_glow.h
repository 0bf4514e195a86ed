#pragma once

// The soft glows and shadows of the score surfaces: a shape filled in one
// colour and blurred, rendered once per shape, colour and sigma and then
// reused from frame to frame.

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace lectorio {

// Fills the path blurred with a Gaussian of the sigma (logical pixels).
void paintBlurredPath(QPainter &painter, const QPainterPath &path, const QColor &colour, double sigma);
// The same for a stroked line of the width, with round caps.
void paintBlurredLine(QPainter &painter, QPointF from, QPointF to, double width, const QColor &colour, double sigma);

// The marker diamond through the points s above, right of, below and left of the centre.
[[nodiscard]] QPainterPath scoreDiamondPath(QPointF centre, double s);

} // namespace lectorio
