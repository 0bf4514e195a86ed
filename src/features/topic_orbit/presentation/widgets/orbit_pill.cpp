/*
 * Paints one node of the map and reports the rectangle in which a tap counts as hitting it. The
 * label cache supplies text that is already laid out, and its size at scale 1 fixes the pill's
 * size. Below orbitDotScale a plain dot is drawn instead and the text is skipped. A pill is
 * painted in three passes, box, text and focus ring, each starting again from the caller's
 * transform, because the text is scaled in coarser steps than the shape around it.
 */
#include "features/topic_orbit/presentation/widgets/orbit_pill.h"

#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double pillPaddingX = 10.0;
constexpr double pillPaddingY = 6.0;
constexpr double pillCorner = 8.0;
// Text scales in steps of a tenth, rounded down so it never outgrows its pill:
// the font engine keeps ten scaled glyph sets per font, and a scale of its own
// for each node would rasterise every glyph again on every frame.
constexpr double textScaleStep = 0.1;

// A scale of 0.87 gives 0.8. The small addend guards exact steps: 0.7 / 0.1 comes out just below 7
// in floating point and would otherwise fall to 0.6. The floor of 0.4 matches the smallest pill,
// as 5/12 rounds down to 0.4 as well.
double orbitTextScale(double scale)
{
    return std::max(std::floor(scale / textScaleStep + 1e-9) * textScaleStep, 0.4);
}

void drawOrbitLabelText(QPainter &canvas, const OrbitLabelText &text, QPointF topLeft, const QColor &veil,
                        double veilAlpha)
{
    canvas.setPen(lerpColor(text.colour, veil, veilAlpha));
    for (const QGlyphRun &run : text.glyphs)
        canvas.drawGlyphRun(topLeft, run);
}

} // namespace

// A title of 80 x 16 over a sublabel of 60 x 12 gives 100 x 41: the wider text plus 20, and both
// heights plus 1 between them and 12 of padding. paintOrbitPill places its text by the same
// numbers, so the two must change together.
QSizeF orbitPillSize(const OrbitLabel &label)
{
    const OrbitLabelText &title = label.title;
    const double textWidth = std::max(title.size.width(), label.sublabel ? label.sublabel->size.width() : 0.0);
    const double height =
        title.size.height() + (label.sublabel ? label.sublabel->size.height() + 1.0 : 0.0) + 2 * pillPaddingY;
    return {textWidth + 2 * pillPaddingX, height};
}

std::optional<OrbitHit> paintOrbitPill(QPainter &canvas, const OrbitProjection &projection, const QColor &background,
                                       const OrbitLabelCache &labels, const OrbitNode &node, double emphasis,
                                       double fog, double scale, bool isFocus)
{
    const OrbitLabel *label = labels.find(node.id);
    if (!label)
        return std::nullopt;
    const QColor k = orbitNodeColor(node);
    // The stronger of the two effects wins; they do not add up. Emphasis 0.3 with fog 0.5 gives
    // max(0.375, 0.7) = 0.7.
    const double fade = std::max(0.75 * fog, 1.0 - emphasis);
    const QPointF centre(projection.x, projection.y);

    // The dot shrinks with the scale, to a radius of 3.2 at 0.4, but its tap square stays 16 wide
    // so that it can still be hit.
    if (scale < orbitDotScale) {
        const double radius = scale * 3.0 + 2.0;
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(lerpColor(k, background, fade));
        canvas.drawEllipse(centre, radius, radius);
        return OrbitHit{node, QRectF(centre - QPointF(8, 8), QSizeF(16, 16)), projection.depth};
    }

    const OrbitLabelText &title = label->title;
    const QSizeF size = orbitPillSize(*label);
    const double width = size.width();
    const double height = size.height();
    // Centred on the origin, so that scaling after the move to the node's centre grows the pill
    // evenly on all sides.
    const QRectF pill(-width / 2, -height / 2, width, height);

    // The veil towards the background is mixed into the pill's own colours: over an opaque pill that
    // is the same picture as a veil painted on top, for one rounded rectangle less per node.
    const double veil = fade > 0.01 ? std::clamp(fade, 0.0, 0.85) : 0.0;
    const QTransform before = canvas.transform();
    canvas.translate(centre);
    canvas.scale(scale, scale);
    const QColor fill = isFocus ? lerpColor(AppColors::surface(), k, 0.22) : AppColors::surface();
    canvas.setBrush(lerpColor(fill, background, veil));
    canvas.setPen(QPen(lerpColor(k, background, veil), isFocus ? 2.4 : 1.4));
    canvas.drawRoundedRect(pill, pillCorner, pillCorner);
    const double textScale = orbitTextScale(scale);
    canvas.setTransform(before);
    canvas.translate(centre);
    canvas.scale(textScale, textScale);
    const double titleTop = -height / 2 + pillPaddingY;
    drawOrbitLabelText(canvas, title, QPointF(-title.size.width() / 2, titleTop), background, veil);
    if (label->sublabel) {
        drawOrbitLabelText(canvas, *label->sublabel,
                           QPointF(-label->sublabel->size.width() / 2, titleTop + title.size.height() + 1.0),
                           background, veil);
    }
    canvas.setTransform(before);
    canvas.translate(centre);
    canvas.scale(scale, scale);
    if (isFocus) {
        canvas.setBrush(Qt::NoBrush);
        // Dividing by the scale cancels the canvas scaling, so the ring stays 1.5 wide at every
        // size. Its distance from the pill does scale.
        canvas.setPen(QPen(AppColors::primary(), 1.5 / scale));
        canvas.drawRoundedRect(pill.adjusted(-4, -4, 4, 4), pillCorner + 4, pillCorner + 4);
    }
    canvas.setTransform(before);

    // The margin of 4 on each side is added after scaling and so does not shrink: a 100 x 41 pill
    // at scale 0.5 is hit within 58 x 28.5.
    const QSizeF hitSize(width * scale + 8, height * scale + 8);
    return OrbitHit{node, QRectF(centre - QPointF(hitSize.width() / 2, hitSize.height() / 2), hitSize),
                    projection.depth};
}

} // namespace lectorio
