/*
 * Finds the last cursor point at or before a fraction of the pass and interpolates from it towards
 * the next one. The lookup is a binary search, so the cursor points must be sorted by f.
 */
#include "features/hymns/domain/hymn_score_playback.h"

#include <algorithm>

namespace lectorio {

std::optional<CursorBar> HymnScorePlayback::resolve(const HymnScoreMap &map, double fraction)
{
    if (map.systems.isEmpty() || map.cursor.isEmpty())
        return std::nullopt;
    const double f = std::clamp(fraction, 0.0, 1.0);
    const QList<CursorPoint> &points = map.cursor;
    // The last point reached, or the first when none is.
    const auto after = std::upper_bound(points.begin(), points.end(), f,
                                        [](double value, const CursorPoint &point) { return value < point.f; });
    // One before the first point beyond f: with points at 0, 0.25 and 0.5, f = 0.3 gives 2 - 1 =
    // 1.
    const qsizetype index = std::max<qsizetype>(0, (after - points.begin()) - 1);
    const CursorPoint &current = points[index];
    const int systemIndex = std::clamp(current.sys, 0, int(map.systems.size()) - 1);
    const ScoreSystem &system = map.systems[systemIndex];

    const CursorPoint *next = index + 1 < points.size() ? &points[index + 1] : nullptr;
    const bool nextInSystem = next && next->sys == current.sys;
    const double endFraction = next ? next->f : 1.0;
    const double span = endFraction - current.f;
    // A last point at 1.0 leaves no span to divide by, so progress stays 0.
    const double progress = span > 0 ? std::clamp((f - current.f) / span, 0.0, 1.0) : 0.0;
    // Without a next column here the column spans the median width, kept within the system.
    const double nextX = nextInSystem ? next->x : std::min(current.x + map.columnWidth, system.x + system.w);
    const double width = nextInSystem ? next->x - current.x : std::max(0.0, nextX - current.x);

    return CursorBar{.x = current.x,
                     .width = width,
                     .systemTop = system.y,
                     .systemHeight = system.h,
                     .systemIndex = systemIndex,
                     .progress = progress,
                     .needleX = current.x + (nextX - current.x) * progress,
                     .heads = current.heads};
}

} // namespace lectorio
