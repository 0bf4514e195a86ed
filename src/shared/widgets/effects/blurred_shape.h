#pragma once

// Soft glows and shadows of any shape: filled in one colour and blurred,
// rendered once per shape, colour and sigma and then reused from frame to
// frame (the painter's opacity still applies).

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace lectorio {

// Fills the path blurred with a Gaussian of the sigma (logical pixels).
void paintBlurredPath(QPainter &painter, const QPainterPath &path, const QColor &colour, double sigma);
// The same for a stroked line of the width, with round caps.
void paintBlurredLine(QPainter &painter, QPointF from, QPointF to, double width, const QColor &colour, double sigma);

} // namespace lectorio
