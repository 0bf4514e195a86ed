#pragma once

// What one placed mark does to the tokens it covers, by its type: a wash or
// an outline span under them, or their underline, ink, bold or small
// capitals. Unresolved placements show at 0.42 of their strength.

#include "features/reader_core/application/reader_marks/verse_mark_anchor.h"
#include "features/reader_core/application/verse_flow_item.h"

#include <functional>
#include <optional>

namespace lectorio {

// The ink colour made readable on the app's background.
using MarkInkOnBackground = std::function<VerseRgba(VerseRgba color)>;

struct MarkStyleContext {
    double washOpacity = 0.24;
    bool selected = false;
    MarkupAnimation animation = MarkupAnimation::none;
    // Without one the ink keeps the mark's colour.
    MarkInkOnBackground inkOn;
};

struct VerseMarkEffects {
    std::optional<VerseMarkSpanInfo> span;
    // The opacity the span's wash or fill is drawn at (w × u), 0 without one.
    double spanOpacity = 0.0;
    std::optional<VerseRgba> underlineColor;
    std::optional<VerseRgba> textColor;
    bool bold = false;
    bool smallCaps = false;
};

// 0.42 for an unresolved placement, else 1.
[[nodiscard]] double markStrength(MarkConfidence confidence);
[[nodiscard]] VerseMarkEffects markEffects(const MarkPlacement &placement, const MarkStyleContext &context);

} // namespace lectorio
