/*
 * Turns measured items and a line plan into boxes. placeVerseFlow runs layoutVerseFlow, which
 * reports the items in index order, and its callback mirrors the boxes and groups them into lines.
 * With a drop cap, the small functions above it supply the numeral's place and the edge that the
 * lines beside it begin at.
 */
#include "features/reader_core/application/verse_flow_geometry.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

double dropCapNumeralHeight(std::optional<double> fontSize, std::optional<double> lineHeight)
{
    return fontSize.value_or(17.0) * lineHeight.value_or(1.55) * 2;
}

double dropCapColumn(double numeralWidth, double indentFloor) { return std::max(numeralWidth + kDropCapGap, indentFloor); }

double dropCapNumeralX(double column, double numeralWidth, double width, bool rightToLeft)
{
    // Any room the floor adds falls before the numeral: width 30 with floor 50 gives column 50 and
    // x 8, or 262 when mirrored in a width of 300.
    const double x = column - kDropCapGap - numeralWidth;
    return rightToLeft ? width - x - numeralWidth : x;
}

double dropCapEdge(double lineTop, double numeralHeight, double column, double indent)
{
    // The half pixel absorbs rounding in summed line heights, so a line that starts level with the
    // numeral's bottom is not pushed aside.
    return lineTop >= numeralHeight - 0.5 ? indent : column;
}

double usableFlowWidth(double maxWidth) { return std::isfinite(maxWidth) ? maxWidth : 0.0; }

VerseFlowGeometry placeVerseFlow(const VerseFlowChildren &children, const VerseLineStarts &plan, double maxWidth,
                                 bool rightToLeft, const std::optional<VerseFlowDropCap> &dropCap)
{
    VerseFlowGeometry geometry;
    const double width = usableFlowWidth(maxWidth);
    geometry.width = width;
    geometry.items = QList<QRectF>(children.count());
    const auto place = [&](int i, double x, double y, double w) {
        const QSizeF size = children.sizes.at(i);
        geometry.items[i] = QRectF(rightToLeft ? width - x - w : x, y, w, size.height());
        // Exact comparison is enough, because the layout passes the same y for all items of a
        // line.
        if (geometry.lines.isEmpty() || geometry.lines.last().top != y)
            geometry.lines.append({y, size.height(), i, i});
        VerseFlowLine &line = geometry.lines.last();
        line.height = std::max(line.height, size.height());
        line.last = i;
    };
    VerseFlowLines lines(plan);
    if (!dropCap) {
        geometry.height = layoutVerseFlow(children, lines, place, width);
        return geometry;
    }
    const double column = dropCapColumn(dropCap->numeral.width(), dropCap->indentFloor);
    geometry.numeral = QRectF(dropCapNumeralX(column, dropCap->numeral.width(), width, rightToLeft), 0,
                              dropCap->numeral.width(), dropCap->numeral.height());
    const double numeralHeight = dropCap->numeralHeight;
    const double indent = dropCap->indent;
    const double flowHeight = layoutVerseFlow(
        children, lines, place, width, [=](double y) { return dropCapEdge(y, numeralHeight, column, indent); },
        std::max(column, indent));
    // Short text may end above the numeral's bottom, so the taller of the two decides.
    geometry.height = std::max(dropCap->numeral.height(), flowHeight);
    return geometry;
}

} // namespace lectorio
