/*
 * Turns the boxes of marked text into fragments and draws them in the order markPaintOrder()
 * gives, each as a filled wash or as an outline. The clock value t is handed down unchanged to the
 * helpers that work out opacity, stroke and dash phase, so nothing is remembered between paints.
 * The painter's state is saved around the whole loop because washes change its pen and brush.
 */
#include "features/bible/presentation/widgets/verse_mark_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lectorio {
namespace {

QColor markPaintColor(VerseRgba rgba, double opacity)
{
    QColor color = QColor::fromRgba(rgba);
    color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

void paintWash(QPainter &painter, const MarkFragment &fragment, double t)
{
    const QRectF wash = markWashRect(fragment.rect);
    if (wash.isEmpty())
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(markPaintColor(fragment.span.color, animatedMarkOpacity(fragment.span, t)));
    painter.drawRoundedRect(wash, kMarkWashRadius, kMarkWashRadius);
}

void paintBorder(QPainter &painter, const MarkFragment &fragment, double t)
{
    const VerseMarkSpanInfo &span = fragment.span;
    const MarkOutline outline = markOutline(fragment.rect, span.kind);
    if (outline.rect.isEmpty())
        return;
    const MarkStroke stroke = markStroke(span, t);
    QPainterPath shape;
    shape.addRoundedRect(outline.rect, outline.radius, outline.radius);
    // Filled before the outline is stroked, since the stroke is centred on the path and a later
    // fill would cover its inner half.
    if (span.fillColor)
        painter.fillPath(shape, markPaintColor(*span.fillColor, animatedMarkOpacity(span, t)));
    const QColor color = markPaintColor(span.color, stroke.opacity);
    // Dashes need both a selected span and an animation that marches; any other outline is one
    // solid stroke, with the width and opacity markStroke() gave for t.
    if (span.selected && markAnimationMarches(span.animation)) {
        paintMarchingBorder(painter, shape, color, stroke.width, span.animation, stroke.phase);
        return;
    }
    painter.strokePath(shape, QPen(color, stroke.width));
}

} // namespace

QPen marchingPen(const QColor &color, double width, MarkupAnimation animation, double phase)
{
    const MarkDashPattern pattern = markDashPattern(animation);
    // Flat caps keep dashes at their set length. Square caps would add half the width at each end,
    // so at width 2 a gap of 4 would show as 2.
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap);
    // With width 2, a dash of 6 is passed as 3 and drawn 6 long again. The width must be above 0
    // here, which paintMarchingBorder() checks before calling.
    pen.setDashPattern({pattern.dash / width, pattern.gap / width});
    pen.setDashOffset(markDashOffset(pattern, phase) / width);
    return pen;
}

void paintMarchingBorder(QPainter &painter, const QPainterPath &shape, const QColor &color, double width,
                         MarkupAnimation animation, double phase)
{
    const MarkDashPattern pattern = markDashPattern(animation);
    // The negated comparisons also catch NaN, so neither an empty pattern nor a division by a zero
    // width reaches marchingPen().
    if (!(pattern.dash + pattern.gap > 0) || !(width > 0)) {
        painter.strokePath(shape, QPen(color, width));
        return;
    }
    painter.strokePath(shape, marchingPen(color, width, animation, phase));
}

void paintVerseMarkSpans(QPainter &painter, const QList<VerseMarkBox> &boxes, double t)
{
    const QList<MarkFragment> fragments = markPaintOrder(markFragments(boxes));
    if (fragments.isEmpty())
        return;
    painter.save();
    for (const MarkFragment &fragment : fragments) {
        if (fragment.span.kind == VerseMarkSpanKind::wash)
            paintWash(painter, fragment, t);
        else
            paintBorder(painter, fragment, t);
    }
    painter.restore();
}

void paintVerseMarkSpansForChildren(QPainter &painter, const VerseFlowPaintLayer &layer)
{
    const QList<VerseMarkBox> boxes = verseMarkBoxes(layer.items, layer.geometry.items);
    if (!boxes.isEmpty())
        paintVerseMarkSpans(painter, boxes, layer.markAnimation);
}

VerseFlowUnderlay verseMarkUnderlay() { return paintVerseMarkSpansForChildren; }

} // namespace lectorio
