/*
 * Turns a chapter into line layouts, pages of verse numbers and the measures of a two-page spread.
 * One routine lays out a verse for both measuring and drawing, so page breaks rest on the same
 * line breaks that are painted. Pagination adds up those heights, the cache keeps the latest
 * result, and the spread index picks the pair of pages to show. The geometry supplies the text box
 * the pages are packed into.
 */
#include "features/listening/presentation/widgets/read_aloud_pagination.h"

#include "theme/reading_font_style.h"

#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

QFont readAloudBaseFont(const QString &family)
{
    QFont font;
    font.setPixelSize(int(kReadAloudFontSize));
    if (!family.isEmpty())
        font = applyReadingFont(family, font);
    // Set a second time so that the size holds whatever applyReadingFont() did to the font.
    font.setPixelSize(int(kReadAloudFontSize));
    return font;
}

namespace {

// pixelSize() is -1 for a font sized in points. The point size then serves as the number, and 26
// if there is none.
double pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? double(font.pixelSize()) : (font.pointSizeF() > 0 ? font.pointSizeF() : kReadAloudFontSize);
}

QFont atPixelSize(QFont font, double size)
{
    // Qt takes whole pixel sizes above zero, hence the rounding and the floor of 1.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    return font;
}

} // namespace

void layoutReadAloudVerse(QTextLayout &layout, const QFont &base, double textScale, const ReadAloudVerse &verse,
                          double width)
{
    const double size = pixelSizeOf(base) * textScale;
    const QString number = QString::number(verse.number) + QLatin1Char(' ');
    layout.setText(number + verse.text);
    layout.setFont(atPixelSize(base, size));
    QTextLayout::FormatRange numberRange;
    numberRange.start = 0;
    // Covers the digits and the space: verse 16 starts with "16 ", so 3 characters.
    numberRange.length = int(number.size());
    QFont numberFont = atPixelSize(base, size / 2);
    numberFont.setWeight(QFont::ExtraBold);
    numberRange.format.setFont(numberFont);
    layout.setFormats({numberRange});
    QTextOption option;
    // A word wider than the line is broken inside instead of running out of the box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // The step depends on the font size alone, so the small number does not change it: at 26 px
    // and scale 1 it is 26 × 1.42 = 36.92. Each line is centred in its step.
    const double lineStep = size * kReadAloudLineHeight;
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y + (lineStep - line.height()) / 2));
        y += lineStep;
    }
    layout.endLayout();
}

// Counts lines times the step used by layoutReadAloudVerse(), so both must keep the same formula.
// Three lines at 26 px give 110.76.
double readAloudVerseHeight(const QFont &base, double textScale, const ReadAloudVerse &verse, double width)
{
    QTextLayout layout;
    layoutReadAloudVerse(layout, base, textScale, verse, width);
    return layout.lineCount() * pixelSizeOf(base) * textScale * kReadAloudLineHeight;
}

ReadAloudPages paginateReadAloud(const QFont &base, double textScale, const QList<ReadAloudVerse> &verses,
                                 double pageHeight, double textWidth)
{
    const double width = textWidth - 2 * kReadAloudVerseSidePadding > 0 ? textWidth - 2 * kReadAloudVerseSidePadding : 1;
    ReadAloudPages pages;
    QList<int> page;
    double sum = 0;
    for (const ReadAloudVerse &verse : verses) {
        const double cost = readAloudVerseHeight(base, textScale, verse, width) + kReadAloudVerseExtra;
        // With a page height of 500 and costs of 200, 250 and 100, the first two verses fill 450
        // and the third, reaching 550, opens the next page. A sum equal to the height still fits.
        if (!page.isEmpty() && sum + cost > pageHeight) {
            pages.append(page);
            page.clear();
            sum = 0;
        }
        page.append(verse.number);
        sum += cost;
    }
    if (!page.isEmpty())
        pages.append(page);
    return pages;
}

// Keeps one result, and the returned reference shows the new pages once a call with another key
// replaces them. The key holds the number of verses but not their text, so a chapterKey must stand
// for one fixed text.
const ReadAloudPages &ReadAloudPaginationCache::pages(const QString &chapterKey, const QFont &base, double textScale,
                                                      const QList<ReadAloudVerse> &verses, double pageHeight,
                                                      double textWidth)
{
    const QString key = QStringList{chapterKey, base.toString(), QString::number(textScale),
                                    QString::number(pageHeight), QString::number(textWidth),
                                    QString::number(verses.size())}
                            .join(QLatin1Char('|'));
    if (key != _key) {
        _pages = paginateReadAloud(base, textScale, verses, pageHeight, textWidth);
        _key = key;
    }
    return _pages;
}

int readAloudSpreadIndex(const ReadAloudPages &pages, std::optional<int> sounding)
{
    if (!sounding)
        return 0;
    for (int i = 0; i < pages.size(); ++i)
        if (pages.at(i).contains(*sounding))
            return i - i % 2;
    return 0;
}

QString readAloudVerseCounter(std::optional<int> sounding, int lastVerse)
{
    if (!sounding)
        return {};
    return QStringLiteral("Verse %1 of %2").arg(*sounding).arg(lastVerse);
}

ReadAloudSpreadGeometry readAloudSpreadGeometry(double width, double height, std::optional<ReadAloudFold> fold)
{
    ReadAloudSpreadGeometry geometry;
    geometry.gutter = fold ? fold->width : 40;
    const double pages = width - geometry.gutter;
    // The upper bound is kept at 200 or more because std::clamp needs its bounds in order. With a
    // width of 1000, a fold 20 wide and 520 to the right edge, the right page gets 500 and the
    // left 480.
    if (fold)
        geometry.right = std::clamp(fold->toRightEdge - geometry.gutter, 200.0, std::max(200.0, pages - 200));
    else
        geometry.right = pages / 2;
    geometry.left = pages - geometry.right;
    // Both pages use the narrower width, since pagination knows only one: 480 and 500 give 420.
    // The 60, 52 and 40 taken off here must match the page padding and header height in the
    // spread's code.
    geometry.textWidth = std::min(geometry.left, geometry.right) - 60;
    geometry.textHeight = height - 52 - 40;
    return geometry;
}

} // namespace lectorio
