#pragma once

// The shape of a landing flash: one soft block behind a verse's lines that
// reads like a paragraph. Lines that go on stretch to the flow's edge, the
// last ends where the verse ends, and corners round only where a line
// stands out from its neighbour.

#include "features/reader_core/application/verse_flow_item.h"

#include <QList>
#include <QRectF>

#include <optional>
#include <span>

namespace lectorio {

inline constexpr double kLandingBlockRadius = 6.0;

struct LandingBlockRect {
    QRectF rect;
    bool roundTopLeft = false;
    bool roundTopRight = false;
    bool roundBottomLeft = false;
    bool roundBottomRight = false;
    friend bool operator==(const LandingBlockRect &, const LandingBlockRect &) = default;
};

struct LandingFlashLines {
    // The flash of the last item that carries one.
    std::optional<VerseLandingFlash> flash;
    // One box per line, joining the boxes of the items on it.
    QList<QRectF> lines;
};

// The line boxes of the items that carry a flash, skipping whitespace and
// items without area; `boxes` are the items' places, index for index.
[[nodiscard]] LandingFlashLines landingFlashLines(std::span<const VerseFlowItem> items, const QList<QRectF> &boxes);

// The block over those lines within the flow's bounds.
[[nodiscard]] QList<LandingBlockRect> landingBlock(QList<QRectF> lines, const QRectF &bounds, bool rightToLeft);

} // namespace lectorio
