/*
 * Cuts a chapter's opening text at the start of its third line, as the lines break in the width
 * left beside the numeral. dropCapChunks takes the numeral's width and the gap off the available
 * width, has secondLineSplitIndex find the cut, and trims the space on both sides of it. Nothing
 * is kept between calls.
 */
#include "features/reader_core/presentation/verse_text/drop_cap_chunks.h"

#include "features/reader_core/application/verse_flow_geometry.h"
#include "features/reader_core/presentation/verse_text/verse_text_layout.h"
#include "utils/edge_space.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace lectorio {

double dropCapPlainNumeralWidth(const VerseTextStyle &style, int chapter)
{
    // The ratio of the number laid out at size 100 (line height 1), scaled to the numeral height.
    const QFont font = verseFont(style.family, 100, 600);
    const double height = 100.0;
    const double ratio = QFontMetricsF(font).horizontalAdvance(QString::number(chapter)) / height;
    // An advance of 110 at size 100 with a numeral height of 64 gives 1.1 * 64 = 70.4.
    return ratio * dropCapNumeralHeight(style);
}

qsizetype secondLineSplitIndex(const QString &text, const VerseTextStyle &style, double width)
{
    QTextLayout layout(text, verseFont(style.family, style.size, style.weight));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    qsizetype third = text.size();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Must come before the next createLine, which starts where this line ends.
        line.setLineWidth(width);
        if (++lines == 3)
            third = line.textStart();
    }
    layout.endLayout();
    return lines <= 2 ? text.size() : std::clamp<qsizetype>(third, 0, text.size());
}

DropCapChunks dropCapChunks(const QString &text, const VerseTextStyle &style, int chapter, double availableWidth)
{
    const double numeralWidth = dropCapPlainNumeralWidth(style, chapter);
    // A numeral wider than the room gives a negative width, raised here to 1. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    const double splitWidth = std::clamp(availableWidth - numeralWidth - kDropCapGap, 1.0, std::max(1.0, availableWidth));
    const qsizetype index = secondLineSplitIndex(text, style, splitWidth);
    if (index >= text.size())
        return {text, {}};
    return {withoutTrailingSpace(text.left(index)), withoutLeadingSpace(text.mid(index))};
}

} // namespace lectorio
