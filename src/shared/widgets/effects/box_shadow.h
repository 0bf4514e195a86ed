#pragma once

// Soft shadows of rounded boxes, blurred once per shape and colour and then
// reused.

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace lectorio {

// Corner radii, clockwise from the top left.
struct CornerRadii {
    double topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;

    [[nodiscard]] static CornerRadii all(double radius) { return {radius, radius, radius, radius}; }
    [[nodiscard]] static CornerRadii top(double radius) { return {radius, radius, 0, 0}; }
    [[nodiscard]] CornerRadii shrunk(double by) const;
    [[nodiscard]] bool isUniform() const;
    friend bool operator==(const CornerRadii &, const CornerRadii &) = default;
};

[[nodiscard]] QPainterPath roundedPath(const QRectF &rect, const CornerRadii &radii);

struct BoxShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;
    double spread = 0;
    friend bool operator==(const BoxShadow &, const BoxShadow &) = default;
};

// Pairwise blend of two shadow lists; a shadow without a partner grows from
// or shrinks to nothing.
[[nodiscard]] QList<BoxShadow> lerpShadows(const QList<BoxShadow> &a, const QList<BoxShadow> &b, double t);

// The Gaussian sigma of a blur radius (the toolkit's convention).
[[nodiscard]] double blurSigma(double blurRadius);
// Blurs a premultiplied ARGB image in place (all four channels), sigma in pixels.
void blurImage(QImage &image, double sigma);
// How far the shadows reach beyond the box on each side.
[[nodiscard]] QMarginsF shadowExtent(const QList<BoxShadow> &shadows);
// Paints the shadows of the box, first to last, under where the box will be.
void paintBoxShadows(QPainter &painter, const QRectF &box, const CornerRadii &radii, const QList<BoxShadow> &shadows);

} // namespace lectorio
