#pragma once

// The note's text looks in the reading font: paragraph 16 at line height
// 1.5, headers 24/20/17.5, quotes, lists and links.

#include "utils/json.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextFormat>

#include <optional>

namespace lectorio {

struct NoteTextStyles {
    QString fontFamily = QStringLiteral("Cardo");
    int fontWeight = 400;

    friend bool operator==(const NoteTextStyles &, const NoteTextStyles &) = default;
};

inline constexpr double kNoteParagraphSize = 16;
inline constexpr int kNoteQuoteBorder = 3;
inline constexpr int kNoteQuoteIndent = 14;

// The reading font at a pixel size; `weight` none keeps the reading weight.
[[nodiscard]] QFont noteFont(const NoteTextStyles &styles, double pixelSize, std::optional<int> weight = std::nullopt);
// The header level a line's attributes ask for (1..3), else 0.
[[nodiscard]] int noteHeaderLevel(const Json &lineAttributes);
// How a run looks with its inline attributes on a line with these line attributes.
[[nodiscard]] QTextCharFormat noteCharFormat(const Json &inlineAttributes, const Json &lineAttributes,
                                             const NoteTextStyles &styles);
// Margins, line height and heading level of a line (the list is set apart).
[[nodiscard]] QTextBlockFormat noteBlockFormat(QTextBlockFormat base, const Json &lineAttributes);
// "#rrggbb" or "#rgb" as a colour; none for anything else.
[[nodiscard]] std::optional<QColor> noteColor(const Json &value);

} // namespace lectorio
