/*
 * Computes the fan's dots and arrowheads as plain geometry, apart from the drawing, and paints
 * them and the dashed outlines with a QPainter. Both paint methods save and restore the painter,
 * so pens and brushes set here do not leak into the caller's drawing. The two outline functions
 * hand out shared constant painters that take the target size on each paint.
 */
#include "features/analyze/presentation/widgets/analyze_picker_painters.h"

#include "shared/widgets/effects/box_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Two equal points give a zero vector instead of a division by zero; an arrowhead built from it
// shrinks to a single point.
QPointF unitBetween(QPointF origin, QPointF end)
{
    const QPointF delta = end - origin;
    const double length = std::hypot(delta.x(), delta.y());
    return length > 0 ? delta / length : QPointF();
}

} // namespace

QList<std::pair<QPointF, QPointF>> AnalyzeFanPainter::dashedLine(QPointF origin, QPointF end)
{
    const QPointF delta = end - origin;
    const double length = std::hypot(delta.x(), delta.y());
    const QPointF unit = unitBetween(origin, end);
    QList<std::pair<QPointF, QPointF>> pieces;
    // The last dot is cut at the end point: a line of 13 gets dots at 0 to 1.5, 6 to 7.5 and 12 to
    // 13. A line without length gets none.
    for (double d = 0; d < length; d += 6)
        pieces.append({origin + unit * d, origin + unit * std::min(d + 1.5, length)});
    return pieces;
}

// The base lies 7 behind the tip and is 6.4 wide. For a line running right to (40, 0) the corners
// are (33, 3.2) and (33, -3.2).
QList<QPointF> AnalyzeFanPainter::arrowhead(QPointF origin, QPointF end)
{
    const QPointF unit = unitBetween(origin, end);
    const QPointF base = end - unit * 7;
    const QPointF normal(-unit.y(), unit.x());
    return {end, base + normal * 3.2, base - normal * 3.2};
}

void AnalyzeFanPainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen line{QColor::fromRgba(kAnalyzePickerInk)};
    line.setWidthF(1.6);
    line.setCapStyle(Qt::RoundCap);
    // All arrows leave from one point at mid height, 4 in from the left, and end 4 in from the
    // right: at a width of 46 they run from x 4 to x 42.
    const QPointF origin(4, size.height() / 2);
    for (double fraction : _fractions) {
        const QPointF end(size.width() - 4, fraction * size.height());
        // The pen is set anew for each arrow because the head before it was filled with no pen.
        painter.setPen(line);
        for (const auto &[from, to] : dashedLine(origin, end))
            painter.drawLine(from, to);
        const QList<QPointF> head = arrowhead(origin, end);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kAnalyzePickerInk));
        painter.drawPolygon(head.constData(), int(head.size()));
    }
    painter.restore();
}

bool AnalyzeFanPainter::shouldRepaint(const AnalyzeFanPainter &old) const
{
    // Only the number of fractions is compared. That is enough for evenly spread bands, whose
    // positions follow from their number.
    return old._fractions.size() != _fractions.size();
}

double AnalyzeDashedBorderPainter::radiusAt(const QSizeF &size) const
{
    // A radius of 999 on a 200 by 40 box becomes 20, which gives fully round ends at whatever
    // height the box has.
    return std::clamp(_radius, 0.0, std::min(size.width(), size.height()) / 2);
}

void AnalyzeDashedBorderPainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // With a width of 2, a dash of 5 and a gap of 4 become 2.5 and 2 in the pattern. Round caps
    // add half the width at both ends of a dash, so it shows about 7 long with 2 free. The width
    // must not be zero, as it divides.
    QPen pen(_color);
    pen.setWidthF(_strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    // The pen's pattern is in stroke widths: dash on, gap off, from the contour's start.
    pen.setDashPattern({_dash / _strokeWidth, _gap / _strokeWidth});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedPath(QRectF(QPointF(0, 0), size), CornerRadii::all(radiusAt(size))));
    painter.restore();
}

bool AnalyzeDashedBorderPainter::shouldRepaint(const AnalyzeDashedBorderPainter &old) const
{
    return old._radius != _radius || old._strokeWidth != _strokeWidth;
}

const AnalyzeDashedBorderPainter &emptySlotOutline()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const AnalyzeDashedBorderPainter outline(15, QColor::fromRgba(kAnalyzeOutlineInk), 2.0, 5, 4);
    return outline;
}

const AnalyzeDashedBorderPainter &ghostAddPillOutline()
{
    static const AnalyzeDashedBorderPainter outline(999, QColor::fromRgba(kAnalyzeOutlineInk), 1.5, 5, 4);
    return outline;
}

} // namespace lectorio
