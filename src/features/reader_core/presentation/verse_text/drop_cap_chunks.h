#pragma once

// The drop cap where a chapter's opening is plain text rather than tokens
// (the reading settings' preview): the text beside the numeral takes two
// lines, the rest runs on below at full width.

#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include <QString>

namespace lectorio {

struct DropCapChunks {
    QString beside;
    QString below;
};

// The numeral's width at the numeral height, without its inner space.
[[nodiscard]] double dropCapPlainNumeralWidth(const VerseTextStyle &style, int chapter);
// Where the third line of the text begins when laid out at the width; the
// text's length when it takes two lines or fewer.
[[nodiscard]] qsizetype secondLineSplitIndex(const QString &text, const VerseTextStyle &style, double width);
[[nodiscard]] DropCapChunks dropCapChunks(const QString &text, const VerseTextStyle &style, int chapter,
                                          double availableWidth);

} // namespace lectorio
