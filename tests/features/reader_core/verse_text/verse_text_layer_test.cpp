/*
 * Runs verse text from string to pixels without widgets: text is cut into tokens, tokens become
 * flow items, and the items are measured, laid out and in one case painted into an image. Expected
 * sizes are computed afresh from QFontMetricsF, so they hold for whatever metrics the installed
 * font has. The width and glyph caches are single shared instances, so a test that counts their
 * entries clears them first. The font check in initTestCase comes before everything else, because
 * every later number depends on that family being present.
 */
#include "features/reader_core/presentation/verse_text/drop_cap_chunks.h"
#include "features/reader_core/presentation/verse_text/verse_text_layout.h"
#include "features/reader_core/presentation/verse_text/verse_text_measure.h"
#include "features/reader_core/presentation/verse_text/verse_text_paint.h"
#include "services/bible/original_text/verse_tokens.h"
#include "support/test_registry.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

const VerseTextStyle kLayerStyle{.family = "DejaVu Serif", .size = 17, .weight = 400, .color = Qt::black};

// Makes one item per token, blanks included, so an item's position equals its tokenIndex. A token
// is glued when neither it nor its predecessor is blank: in "Word, and" the comma is glued to
// "Word", while "and" is not. The first item has no predecessor and is never glued.
QList<VerseFlowItem> itemsOf(const QString &text)
{
    QList<VerseFlowItem> items;
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(text);
    for (int i = 0; i < tokens.size(); ++i) {
        const bool blank = isBlankToken(tokens.at(i).text);
        items.append({.text = tokens.at(i).text,
                      .tokenIndex = i,
                      .isWord = tokens.at(i).isWord,
                      .glued = i > 0 && !blank && !isBlankToken(tokens.at(i - 1).text),
                      .collapsible = blank});
    }
    return items;
}

// Asks Qt directly instead of going through VerseTextMeasure, so the expected widths don't come
// from the code being checked. The size is a double because small capitals and numbers use
// fractional sizes, such as 17 * 0.8 = 13.6.
double advance(double size, int weight, const QString &text)
{
    return QFontMetricsF(verseFont(kLayerStyle.family, size, weight)).horizontalAdvance(text);
}

} // namespace

// Verse text measured and laid out with real font metrics, no widgets.
class VerseTextLayerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt silently substitutes another family when one is missing, and QFontInfo reports the
        // one really used. A failure here makes Qt Test skip the remaining test functions, instead
        // of letting them fail on odd widths.
        QVERIFY2(QFontInfo(verseFont(kLayerStyle.family, 17, 400)).family() == kLayerStyle.family, "DejaVu Serif is missing");
    }

    void itemSizesComeFromTheFonts()
    {
        const VerseFonts fonts(kLayerStyle);
        const VerseTextMeasure measure(fonts);
        const VerseFlowItem word{.text = "shepherd", .isWord = true};
        // A word is as wide as its advance but as tall as a full line: 17 * 1.62 = 27.54, not the
        // font's own height.
        QCOMPARE(measure.itemSize(word), QSizeF(advance(17, 400, "shepherd"), 17 * 1.62));
        VerseFlowItem quoted = word;
        quoted.quotation = true;
        // Quoted words are set in weight 700, so they must be measured in bold too; measuring at
        // 400 would make neighbours overlap or leave gaps.
        QCOMPARE(measure.itemSize(quoted).width(), advance(17, 700, "shepherd"));
        const VerseFlowItem lord{.text = "LORD", .isWord = true, .smallCaps = {{1, 4}}};
        // Ranges are half-open: {1, 4} covers characters 1 to 3, "ORD". The width is the sum of
        // both parts, each measured at its own size, with the small part at 13.6.
        QCOMPARE(measure.tokenWidth(lord), advance(17, 400, "L") + advance(17 * 0.8, 400, "ORD"));
        const VerseFlowItem lead{.kind = VerseFlowItemKind::numberLead, .text = "The", .number = "12", .pilcrow = true};
        // The number box is 2 units, the bold digits at 70% of the text size (11.9), then 4 units.
        // The lead item below adds the pilcrow, another 4 and its first word, so the number can't
        // be parted from that word.
        const double number = 2 + advance(17 * 0.7, 700, "12") + 4;
        QCOMPARE(measure.numberBoxWidth("12"), number);
        QCOMPARE(measure.itemSize(lead).width(), number + advance(17, 700, "\u00B6") + 4 + advance(17, 400, "The"));
        QCOMPARE(measure.itemSize({.kind = VerseFlowItemKind::spacer, .width = 6}), QSizeF(6, 0));
        QCOMPARE(measure.itemSize({.kind = VerseFlowItemKind::anchor}), QSizeF(0, 0));
    }

    void smallCapitalPiecesDrawOverlapsOnce()
    {
        // The ranges overlap at index 2. The first takes "bc", so the second starts at 3 and
        // yields only "de"; {9, 12} lies past the six characters and yields nothing.
        const QList<VerseTextPiece> pieces = verseTextPieces("abcdef", {{1, 3}, {2, 5}, {9, 12}});
        QCOMPARE(pieces.size(), 4);
        QCOMPARE(pieces.at(0).text, QStringLiteral("a"));
        QCOMPARE(pieces.at(1).text, QStringLiteral("bc"));
        QVERIFY(pieces.at(1).small);
        QCOMPARE(pieces.at(2).text, QStringLiteral("de"));
        QVERIFY(pieces.at(2).small);
        QCOMPARE(pieces.at(3).text, QStringLiteral("f"));
        QVERIFY(!pieces.at(3).small);
    }

    void widthsAreMeasuredOncePerFontAndText()
    {
        // Entries left by earlier tests would spoil the count below.
        VerseWidthCache::instance().clear();
        const VerseFonts fonts(kLayerStyle);
        const QList<VerseFlowItem> items = itemsOf("the lamb and the lamb");
        (void)layoutVerseText(items, fonts, {}, 300, false);
        const qsizetype measured = VerseWidthCache::instance().size();
        QCOMPARE(measured, qsizetype(4)); // "the", "lamb", "and", " "
        (void)layoutVerseText(items, fonts, {}, 120, false);
        // Wrapping at a narrower width looks up the same four strings again, so a resize adds no
        // measurements. The text has nine items but only four distinct strings.
        QCOMPARE(VerseWidthCache::instance().size(), measured);
    }

    void linesAreSizeTimesLineHeight()
    {
        const VerseFonts fonts(kLayerStyle);
        const QList<VerseFlowItem> items =
            itemsOf("In the beginning was the Word, and the Word was with God, and the Word was God.");
        const VerseFlowGeometry geometry = layoutVerseText(items, fonts, {}, 200, false);
        QVERIFY(geometry.lines.size() > 2);
        for (int i = 0; i < geometry.lines.size(); ++i) {
            // Tops are plain multiples of 27.54, so the third line starts at 55.08. Qt compares
            // doubles relatively, which means the first top has to be exactly 0.
            QCOMPARE(geometry.lines.at(i).top, i * 17 * 1.62);
            QCOMPARE(geometry.lines.at(i).height, 17 * 1.62);
            // The line's last index is inclusive. Only collapsible whitespace may stick out past
            // the width; a word or punctuation mark may not.
            for (int item = geometry.lines.at(i).first; item <= geometry.lines.at(i).last; ++item)
                QVERIFY(geometry.items.at(item).right() <= 200 || items.at(item).collapsible);
        }
        QCOMPARE(geometry.height, geometry.lines.size() * 17 * 1.62);
        // "Word," stays whole across a wrap.
        for (const VerseFlowLine &line : geometry.lines)
            QVERIFY(items.at(line.first).text != QStringLiteral(","));
        // The height-only function has to agree with the full layout, or space reserved from it
        // would not fit the text.
        QCOMPARE(verseTextHeight(items, fonts, {}, 200), geometry.height);
    }

    void dropCapIsTwoVerseLinesTall()
    {
        const VerseFonts fonts(kLayerStyle);
        const QSizeF numeral = dropCapNumeralSize(kLayerStyle, 1);
        QCOMPARE(numeral.height(), 17 * 1.62 * 2);
        // The numeral's font size is the full two-line height, 55.08, in weight 600, with 8 units
        // added to the width of the digit.
        QCOMPARE(numeral.width(), advance(17 * 1.62 * 2, 600, "1") + 8);
        const QList<VerseFlowItem> items = itemsOf("In the beginning was the Word, and the Word was with God, and the Word was God.");
        const VerseFlowGeometry geometry = layoutVerseText(items, fonts, {}, 260, false, VerseDropCap{.chapter = 1});
        QCOMPARE(geometry.numeral->topLeft(), QPointF(0, 0));
        const double column = numeral.width() + 12;
        QCOMPARE(geometry.items.at(0).left(), column);
        const VerseFlowLine third = geometry.lines.at(2);
        QCOMPARE(geometry.items.at(third.first).left(), 0.0);
        QCOMPARE(geometry.items.at(geometry.lines.at(1).first).left(), column);
        const VerseFlowGeometry rtl = layoutVerseText(items, fonts, {}, 260, true, VerseDropCap{.chapter = 1});
        // Right to left mirrors the placement, so the numeral ends exactly at the layout width.
        QCOMPARE(rtl.numeral->right(), 260.0);
    }

    void hebrewRunsFromTheRightEdge()
    {
        const VerseFonts fonts(kLayerStyle);
        // "In the beginning God created": three words, read from the right.
        const QList<VerseFlowItem> items = itemsOf(QStringLiteral(
            "\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u05D9\u05EA \u05D1\u05BC\u05B8\u05E8\u05B8\u05D0 "
            "\u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u05D9\u05DD"));
        // Three words and two spaces: the vowel points stay inside their words rather than
        // becoming tokens, so the words are items 0, 2 and 4.
        QCOMPARE(items.size(), 5);
        const VerseFlowGeometry geometry = layoutVerseText(items, fonts, {}, 400, true);
        QCOMPARE(geometry.items.at(0).right(), 400.0);
        QVERIFY(geometry.items.at(2).right() < geometry.items.at(0).left());
        QVERIFY(geometry.items.at(4).right() < geometry.items.at(2).left());
        QVERIFY(geometry.items.at(0).width() > 0);
    }

    void plainDropCapSplitsAfterTwoLines()
    {
        const QString shortText = QStringLiteral("In the beginning God created the heaven and the earth.");
        const DropCapChunks fits = dropCapChunks(shortText, kLayerStyle, 1, 900);
        QCOMPARE(fits.beside, shortText);
        QVERIFY(fits.below.isEmpty());
        const QString longText = QStringLiteral(
            "And the earth was without form, and void; and darkness was upon the face of the deep. And the Spirit of "
            "God moved upon the face of the waters.");
        const DropCapChunks split = dropCapChunks(longText, kLayerStyle, 1, 300);
        QVERIFY(!split.below.isEmpty());
        // The split removes exactly one space, which belongs to neither part, so joining them with
        // a space restores the text.
        QCOMPARE(split.beside + QLatin1Char(' ') + split.below, longText);
        const double besideWidth = 300 - dropCapPlainNumeralWidth(kLayerStyle, 1) - 12;
        // An index equal to the text's length means that everything fits in two lines. The upper
        // part must pass this at the width it was cut for, while the whole text must not.
        QCOMPARE(secondLineSplitIndex(split.beside, kLayerStyle, besideWidth), split.beside.size());
        QVERIFY(secondLineSplitIndex(longText, kLayerStyle, besideWidth) < longText.size());
    }

    void glyphRunsAreShapedOnFirstPaint()
    {
        VerseGlyphCache::instance().clear();
        const VerseFonts fonts(kLayerStyle);
        const QList<VerseFlowItem> items = itemsOf("grace and peace");
        const VerseFlowGeometry geometry = layoutVerseText(items, fonts, {}, 400, false);
        // Layout needs only widths; glyph runs are not created until something is painted.
        QCOMPARE(VerseGlyphCache::instance().size(), qsizetype(0));
        QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so the white background has to be set before
        // looking for ink.
        image.fill(Qt::white);
        {
            // The inner block destroys the painter, which ends painting before the pixels are
            // read.
            QPainter painter(&image);
            paintVerseItems(painter, items, geometry, fonts, {Qt::black, Qt::gray, Qt::blue, Qt::white}, false);
        }
        // Five items but four distinct strings: "grace", "and", "peace" and the space, which has
        // its own entry although it leaves no ink.
        QCOMPARE(VerseGlyphCache::instance().size(), qsizetype(4));
        // Ink where the words stand, none right of them.
        bool inked = false;
        // Row 14 runs through the middle of the first line, which is 27.54 tall.
        for (int x = 0; x < int(geometry.items.last().right()); ++x)
            inked = inked || image.pixelColor(x, 14) != QColor(Qt::white);
        QVERIFY(inked);
        // Starting two pixels past the last item tolerates a glyph edge that slightly exceeds its
        // advance.
        for (int x = int(geometry.items.last().right()) + 2; x < 400; ++x)
            for (int y = 0; y < 60; ++y)
                QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
    }
};

// A Q_OBJECT class declared in a .cpp file needs the .moc include after it, otherwise its
// meta-object is missing when linking.
LECTORIO_TEST(VerseTextLayerTest)
#include "verse_text_layer_test.moc"
