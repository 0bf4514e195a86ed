/*
 * Turns a text style into the drop cap's height, font and box, and hands measured items on to
 * placeVerseFlow. layoutVerseText measures and then places; verseTextHeight takes that same path
 * and keeps the height alone. The numeral is sized from the style inside the fonts passed in, so
 * children given to placeVerseText must have been measured with those same fonts.
 */
#include "features/reader_core/presentation/verse_text/verse_text_layout.h"

#include "features/reader_core/presentation/verse_text/verse_text_measure.h"

#include <QFontMetricsF>

namespace lectorio {

double dropCapNumeralHeight(const VerseTextStyle &style) { return dropCapNumeralHeight(style.size, style.lineHeight); }

QFont dropCapNumeralFont(const VerseTextStyle &style)
{
    return verseFont(style.family, dropCapNumeralHeight(style), 600);
}

QSizeF dropCapNumeralSize(const VerseTextStyle &style, int chapter)
{
    const QFont font = dropCapNumeralFont(style);
    const double width = QFontMetricsF(font).horizontalAdvance(QString::number(chapter));
    // The pad counts on both sides: an advance of 40 makes a box 48 wide. paintDropCapNumeral
    // starts the digits one pad in from the left, so the two must agree.
    return {width + 2 * kNumeralPad, dropCapNumeralHeight(style)};
}

VerseFlowGeometry layoutVerseText(std::span<const VerseFlowItem> items, const VerseFonts &fonts,
                                  const VerseLineStarts &plan, double width, bool rightToLeft,
                                  const std::optional<VerseDropCap> &dropCap)
{
    return placeVerseText(VerseTextMeasure(fonts).measure(items), fonts, plan, width, rightToLeft, dropCap);
}

VerseFlowGeometry placeVerseText(const VerseFlowChildren &children, const VerseFonts &fonts,
                                 const VerseLineStarts &plan, double width, bool rightToLeft,
                                 const std::optional<VerseDropCap> &dropCap)
{
    if (!dropCap)
        return placeVerseFlow(children, plan, width, rightToLeft);
    return placeVerseFlow(children, plan, width, rightToLeft,
                          VerseFlowDropCap{.numeral = dropCapNumeralSize(fonts.style(), dropCap->chapter),
                                           .numeralHeight = dropCapNumeralHeight(fonts.style()),
                                           .indentFloor = dropCap->indentFloor,
                                           .indent = dropCap->indent});
}

double verseTextHeight(std::span<const VerseFlowItem> items, const VerseFonts &fonts, const VerseLineStarts &plan,
                       double width, const std::optional<VerseDropCap> &dropCap)
{
    // Lays the items out left to right whatever the translation's direction, since no direction is
    // passed in.
    return layoutVerseText(items, fonts, plan, width, false, dropCap).height;
}

} // namespace lectorio
