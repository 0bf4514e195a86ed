#pragma once

// Where the coachmark's lit hole goes: around verse 1's tile, or across the
// prose flow over verse 1's lines, kept below the reader's header and on
// the screen. Rectangles are in the overlay's coordinates.

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace lectorio {

inline constexpr double kCoachmarkHolePadding = 4.0;
inline constexpr double kCoachmarkMinHoleHeight = 24.0;

// The smallest rectangle holding the items after `start` up to `end`
// (exclusive; the end of the list without one) that have a size; none when
// no item has one.
[[nodiscard]] std::optional<QRectF> verseRunRect(const QList<QRectF> &items, int start, std::optional<int> end);

// The run grown to whole lines: whatever else is drawn on its lines (the drop
// cap beside verse 1, the words of verse 2 that share its last line) joins
// it, so that the hole's edges run between lines rather than through them.
[[nodiscard]] QRectF wholeLinesOf(const QList<QRectF> &items, const QRectF &run);

// Left and right kept on the screen, top and bottom between the ceiling and
// the screen's bottom; none when less than 24 high remains.
[[nodiscard]] std::optional<QRectF> coachmarkSpotlightRect(const QRectF &rect, const QSizeF &screen, double ceiling);

// A verse tile's hole: the tile grown by 4, clamped.
[[nodiscard]] std::optional<QRectF> tileCoachmarkHole(const QRectF &tile, const QSizeF &screen, double ceiling);

// A prose hole: the flow's full width grown by 4 each side, and the run's
// lines (run in the flow's coordinates) with the bottom 4 above their
// boxes' edge, clamped.
[[nodiscard]] std::optional<QRectF> proseCoachmarkHole(const QRectF &flow, const QRectF &run, const QSizeF &screen,
                                                       double ceiling);

} // namespace lectorio
