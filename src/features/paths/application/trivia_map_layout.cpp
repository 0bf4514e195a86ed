/*
 * Computes where map nodes stand and the curves that join them, as pure functions of count and
 * size. Either node layout gives centres in playing order, and the trail function takes such a
 * list and joins neighbours in that order.
 */
#include "features/paths/application/trivia_map_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

// The radius of a level band's 50-pixel node and the edge gap of a book band's nodes.
constexpr double kTriviaLevelNodeMargin = 25;
constexpr double kTriviaSerpentineEdge = 22;
constexpr double kTriviaSerpentineTop = 32;
constexpr double kTriviaSerpentineRow = 66;
constexpr double kTriviaSerpentineStep = 10;
constexpr int kTriviaSerpentineColumns = 4;

} // namespace

QList<TriviaTrailSegment> triviaTrailSegments(const QList<QPointF> &centres)
{
    QList<TriviaTrailSegment> segments;
    const qsizetype n = centres.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // At the ends the missing neighbour is replaced by the end point itself. For (0,0),
        // (60,0), (120,60) the first curve has its controls at (10,0) and (40,-10).
        const QPointF p0 = centres[std::max<qsizetype>(0, i - 1)];
        const QPointF p1 = centres[i];
        const QPointF p2 = centres[i + 1];
        const QPointF p3 = centres[std::min(n - 1, i + 2)];
        segments.append({p1, p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2});
    }
    return segments;
}

QList<QPointF> triviaLevelNodeCenters(int count, const QSizeF &area, bool mirrored)
{
    QList<QPointF> centres;
    if (count < 1)
        return centres;
    // Handled apart because the formulas below divide by count - 1.
    if (count == 1)
        return {QPointF(area.width() / 2, area.height() / 2)};
    const double side = mirrored ? -1 : 1;
    for (int i = 0; i < count; ++i) {
        // The angle runs from 0 to pi while y falls evenly. Three nodes in a 250 by 250 area stand
        // at (225,25), (125,125) and (25,225); mirroring swaps the two outer x values.
        const double angle = i * std::numbers::pi / (count - 1);
        const double x = area.width() / 2 + std::cos(angle) * (area.width() - 2 * kTriviaLevelNodeMargin) / 2 * side;
        const double y = kTriviaLevelNodeMargin + i * (area.height() - 2 * kTriviaLevelNodeMargin) / (count - 1);
        centres.append(QPointF(x, y));
    }
    return centres;
}

QList<QPointF> triviaSerpentineCenters(int count, double width)
{
    QList<QPointF> centres;
    if (count < 1)
        return centres;
    const int columns = std::min(count, kTriviaSerpentineColumns);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        // Odd rows run backwards, so each row begins under the end of the one before. With six
        // nodes at width 344, node 5 is in row 1 at position 2, giving x 222 and y 108.
        const int position = row % 2 == 1 ? columns - 1 - column : column;
        const double x = columns == 1 ? width / 2
                                      : kTriviaSerpentineEdge
                                                + position * (width - 2 * kTriviaSerpentineEdge) / (columns - 1);
        // The shift alternates along the trail, not by column, so neighbouring nodes always differ
        // in height.
        const double step = i % 2 == 1 ? kTriviaSerpentineStep : -kTriviaSerpentineStep;
        centres.append(QPointF(x, kTriviaSerpentineTop + kTriviaSerpentineRow * row + step));
    }
    return centres;
}

} // namespace lectorio
