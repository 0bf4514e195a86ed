/*
 * Paints the coachmark's dimmed layer with its lit opening, and the arrow that points up at it.
 * Both build their shapes from the given size, lay a blurred glow down first and stroke sharper
 * lines over it. The glow is drawn in a temporary image at the device's pixel ratio, and both
 * painters restore the caller's painter state.
 */
#include "features/bible/presentation/widgets/coachmark/coachmark_painters.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_theme_contrast.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kCoachmarkLitGrowth = 10.0;
constexpr double kCoachmarkLitRadius = 26.0;
constexpr double kCoachmarkGlowWidth = 8.0;
constexpr double kCoachmarkGlowSigma = 10.0;
constexpr double kCoachmarkArrowGlowSigma = 6.0;

QColor coachmarkFaded(QColor color, double alpha)
{
    // Multiplies the existing alpha: 0.5 faded by 0.28 gives 0.14.
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

// A stroke blurred through an image around its bounds, drawn in place.
void paintCoachmarkGlow(QPainter &painter, const QPainterPath &path, const QPen &pen, double sigma)
{
    // Half the pen plus three sigmas leaves room for the blur to fade: a pen of 8 and sigma 10
    // reach 34. It also gives area to a straight shaft, whose bounds have no width.
    const double reach = pen.widthF() / 2 + 3 * sigma;
    const QRectF bounds = path.boundingRect().adjusted(-reach, -reach, reach, reach);
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage image(QSize(int(std::ceil(bounds.width() * ratio)), int(std::ceil(bounds.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    // With no image to draw into, only the glow is left out.
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the blur works on the image's pixels.
        SmoothPainter into(&image);
        into.translate(-bounds.topLeft());
        into.strokePath(path, pen);
    }
    blurImage(image, sigma * ratio);
    painter.drawImage(bounds.topLeft(), image);
}

} // namespace

void CoachmarkScrimPainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The opening is 10 larger on each side than the hole itself, which stays the area to test
    // taps against.
    const QRectF lit = hole.adjusted(-kCoachmarkLitGrowth, -kCoachmarkLitGrowth, kCoachmarkLitGrowth, kCoachmarkLitGrowth);
    QPainterPath litShape;
    litShape.addRoundedRect(lit, kCoachmarkLitRadius, kCoachmarkLitRadius);

    QPainterPath scrim;
    // Points inside both shapes count twice and stay unfilled, which cuts the opening out of the
    // dark layer.
    scrim.setFillRule(Qt::OddEvenFill);
    scrim.addRect(QRectF(QPointF(0, 0), size));
    scrim.addPath(litShape);
    painter.fillPath(scrim, QColor(0, 0, 0, int(std::lround(0.74 * 255))));

    paintCoachmarkGlow(painter, litShape, QPen(coachmarkFaded(color, 0.28), kCoachmarkGlowWidth), kCoachmarkGlowSigma);

    QLinearGradient outline(lit.topLeft(), lit.bottomRight());
    outline.setColorAt(0.0, color);
    outline.setColorAt(0.5, coachmarkFaded(color, 0.55));
    outline.setColorAt(1.0, color);
    painter.strokePath(litShape, QPen(QBrush(outline), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

void CurvedArrowPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath shaft(QPointF(0.5 * w, 0.92 * h));
    shaft.lineTo(0.5 * w, 0.14 * h);
    QPainterPath head(QPointF(0.26 * w, 0.41 * h));
    head.lineTo(0.5 * w, 0.14 * h);
    head.lineTo(0.74 * w, 0.41 * h);

    const auto pen = [](const QBrush &brush, double width) {
        return QPen(brush, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    };
    // A light colour gets a black edge and a dark one a white edge, so the arrow stands out either
    // way.
    const QColor edge = relativeLuminance(color) > 0.5 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    QLinearGradient core(QPointF(0.5 * w, h), QPointF(0.5 * w, 0));
    core.setColorAt(0.0, coachmarkFaded(color, 0.5));
    core.setColorAt(1.0, color);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath *path : {&shaft, &head}) {
        paintCoachmarkGlow(painter, *path, pen(coachmarkFaded(color, 0.3), 0.18 * w), kCoachmarkArrowGlowSigma);
        // At a width of 48 the edge is 8.78 wide and the core 5.28, so 1.75 of edge shows on each
        // side. The core must come last.
        painter.strokePath(*path, pen(coachmarkFaded(edge, 0.9), 3.5 + 0.11 * w));
        painter.strokePath(*path, pen(QBrush(core), 0.11 * w));
    }
    painter.restore();
}

} // namespace lectorio
