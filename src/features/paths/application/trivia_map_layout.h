#pragma once

// Node geometry of the two trivia journey maps and the smooth trail drawn
// between the nodes, in the logical pixels of the map area.

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace lectorio {

// One cubic Bézier curve from one node centre to the next.
struct TriviaTrailSegment final {
    QPointF start;
    QPointF control1;
    QPointF control2;
    QPointF end;

    friend bool operator==(const TriviaTrailSegment &, const TriviaTrailSegment &) = default;
};

// The Catmull-Rom spline through the centres, one segment fewer than points.
[[nodiscard]] QList<TriviaTrailSegment> triviaTrailSegments(const QList<QPointF> &centres);
// The swinging sweep of a level band; mirrored (even level numbers) runs left to right.
[[nodiscard]] QList<QPointF> triviaLevelNodeCenters(int count, const QSizeF &area, bool mirrored);
// The serpentine of a book band's compact map, four nodes a row at most.
[[nodiscard]] QList<QPointF> triviaSerpentineCenters(int count, double width);

} // namespace lectorio
