#pragma once

// Verses in, lines out: the items of a verse or run measured in a style and
// broken at a width, with the chapter's drop cap when it opens the chapter.

#include "features/reader_core/application/verse_flow_geometry.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include <QList>

#include <optional>
#include <span>

namespace lectorio {

class VerseWidthCache;

// The chapter numeral set two text lines tall at the start edge.
struct VerseDropCap {
    int chapter = 0;
    double indentFloor = 0.0;
    double indent = 0.0;
};

// 4 of inner space left and right of the numeral.
inline constexpr double kNumeralPad = 4.0;

// Two lines of the style.
[[nodiscard]] double dropCapNumeralHeight(const VerseTextStyle &style);
// The numeral's font: weight 600, sized so one line of it (line height 1)
// is exactly the numeral height.
[[nodiscard]] QFont dropCapNumeralFont(const VerseTextStyle &style);
// The numeral's box: the number's width plus the inner space, the numeral height.
[[nodiscard]] QSizeF dropCapNumeralSize(const VerseTextStyle &style, int chapter);

[[nodiscard]] VerseFlowGeometry layoutVerseText(std::span<const VerseFlowItem> items, const VerseFonts &fonts,
                                                const VerseLineStarts &plan, double width, bool rightToLeft,
                                                const std::optional<VerseDropCap> &dropCap = std::nullopt);
// The same for items already measured (VerseTextMeasure::measure): a flow laid
// out again at another width measures nothing again.
[[nodiscard]] VerseFlowGeometry placeVerseText(const VerseFlowChildren &children, const VerseFonts &fonts,
                                               const VerseLineStarts &plan, double width, bool rightToLeft,
                                               const std::optional<VerseDropCap> &dropCap = std::nullopt);
// The height alone, for rows measured before they are built.
[[nodiscard]] double verseTextHeight(std::span<const VerseFlowItem> items, const VerseFonts &fonts,
                                     const VerseLineStarts &plan, double width,
                                     const std::optional<VerseDropCap> &dropCap = std::nullopt);

} // namespace lectorio
