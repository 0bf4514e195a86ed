/*
 * Fills one rounded shape behind the items that carry a flash, at the strength the flash has at
 * the moment of painting. The flashed lines become rectangles with flagged corners inside the
 * layout's bounds, and landingBlockPath() gathers them into one path. A single fill matters with a
 * translucent colour: separate fills would show darker wherever two lines overlap.
 */
#include "features/bible/presentation/widgets/verse_landing_flow.h"

#include "utils/animation_controller.h"

#include <QPainter>

#include <algorithm>

namespace lectorio {
namespace {

void addCorneredRect(QPainterPath &path, const LandingBlockRect &part)
{
    const QRectF &r = part.rect;
    // Held to half the shorter side so that arcs on one side cannot overlap: a rectangle 6 high
    // gets a radius of at most 3.
    const double radius = std::min({kLandingBlockRadius, r.width() / 2, r.height() / 2});
    const double d = radius * 2;
    const auto corner = [&](bool round, QPointF point, QRectF arc, double startAngle) {
        // arcTo first draws a line from the current point to the arc's start, so the straight
        // sides need no call of their own.
        if (round && radius > 0)
            path.arcTo(arc, startAngle, -90); // clockwise round the rectangle
        else
            path.lineTo(point);
    };
    // Starts just past the top left corner, because that corner is drawn last and closes the
    // outline.
    path.moveTo(r.left() + (part.roundTopLeft ? radius : 0), r.top());
    corner(part.roundTopRight, r.topRight(), QRectF(r.right() - d, r.top(), d, d), 90);
    corner(part.roundBottomRight, r.bottomRight(), QRectF(r.right() - d, r.bottom() - d, d, d), 0);
    corner(part.roundBottomLeft, r.bottomLeft(), QRectF(r.left(), r.bottom() - d, d, d), 270);
    corner(part.roundTopLeft, r.topLeft(), QRectF(r.left(), r.top(), d, d), 180);
    path.closeSubpath();
}

} // namespace

QPainterPath landingBlockPath(const QList<LandingBlockRect> &block)
{
    QPainterPath path;
    // Neighbouring lines share an edge: joined, never cut out.
    path.setFillRule(Qt::WindingFill);
    for (const LandingBlockRect &part : block)
        addCorneredRect(path, part);
    return path;
}

void paintLandingFlash(QPainter &painter, const VerseFlowPaintLayer &layer)
{
    const LandingFlashLines lines = landingFlashLines(layer.items, layer.geometry.items);
    if (!lines.flash || !lines.flash->opacity)
        return;
    const double strength = lines.flash->opacity->value();
    if (!(strength > 0))
        return;
    const QRectF bounds(0, 0, layer.geometry.width, layer.geometry.height);
    QColor color = QColor::fromRgba(lines.flash->color);
    // Strength scales the colour's own alpha: 0.28 at strength 0.5 paints at 0.14.
    color.setAlphaF(float(std::clamp(color.alphaF() * strength, 0.0, 1.0)));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(landingBlockPath(landingBlock(lines.lines, bounds, layer.rightToLeft)));
    painter.restore();
}

VerseFlowUnderlay landingFlashUnderlay() { return paintLandingFlash; }

} // namespace lectorio
