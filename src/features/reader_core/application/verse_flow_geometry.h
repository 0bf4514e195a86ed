#pragma once

// A verse flow placed at a width: every item's box and the lines, in one of
// two modes, a plain hanging-indent flow or a chapter's opening run beside
// and below its drop-cap numeral. Right-to-left mirrors each box.

#include "features/reader_core/application/verse_flow_layout.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace lectorio {

// The fixed space between the numeral and the text beside it.
inline constexpr double kDropCapGap = 12.0;

// Two text lines: size (17 when none) × line height (1.55 when none) × 2.
[[nodiscard]] double dropCapNumeralHeight(std::optional<double> fontSize, std::optional<double> lineHeight);
// The x where the lines beside the numeral begin: the numeral and its gap,
// never less than the floor.
[[nodiscard]] double dropCapColumn(double numeralWidth, double indentFloor);
// The numeral ends one gap before the column; mirrored for right-to-left.
[[nodiscard]] double dropCapNumeralX(double column, double numeralWidth, double width, bool rightToLeft);
// The start x of a line whose top is at y: the column beside the numeral,
// `indent` from half a pixel above the numeral's bottom on.
[[nodiscard]] double dropCapEdge(double lineTop, double numeralHeight, double column, double indent);

// The measured width a flow is laid out for: 0 when unbounded or not a number.
[[nodiscard]] double usableFlowWidth(double maxWidth);

struct VerseFlowDropCap {
    QSizeF numeral;              // the numeral's box
    double numeralHeight = 0.0;  // lines whose top lies within it flow beside it
    double indentFloor = 0.0;
    double indent = 0.0;
};

struct VerseFlowLine {
    double top = 0.0;
    double height = 0.0;
    int first = 0;
    int last = 0;
    friend bool operator==(const VerseFlowLine &, const VerseFlowLine &) = default;
};

struct VerseFlowGeometry {
    double width = 0.0;
    double height = 0.0;
    QList<QRectF> items;
    QList<VerseFlowLine> lines;
    std::optional<QRectF> numeral;
    friend bool operator==(const VerseFlowGeometry &, const VerseFlowGeometry &) = default;
};

[[nodiscard]] VerseFlowGeometry placeVerseFlow(const VerseFlowChildren &children, const VerseLineStarts &plan,
                                               double maxWidth, bool rightToLeft,
                                               const std::optional<VerseFlowDropCap> &dropCap = std::nullopt);

} // namespace lectorio
