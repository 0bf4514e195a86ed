/*
 * Checks the placing of verse tokens on lines with made-up sizes, so no font affects the numbers.
 * Items are first measured into children, which hold the room for outlines and the widths of glued
 * runs; the layout then walks these, breaks lines and reports a position for each item. Line plans
 * add forced starts, indents and a gutter for verse numbers. The geometry tests go through the
 * outer placing function, which also lists lines, mirrors for right-to-left text and flows lines
 * around a drop cap.
 */
#include "features/reader_core/application/verse_flow_geometry.h"
#include "features/reader_core/application/verse_flow_layout.h"
#include "support/test_registry.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace lectorio;

namespace {

// An item with its measured size, as the text layer would give it.
struct Sized {
    VerseFlowItem item;
    QSizeF size;
    double numberLead = 0.0;
};

Sized word(double width, double height = 20, bool glued = false)
{
    return {VerseFlowItem{.text = "w", .isWord = true, .glued = glued}, {width, height}};
}

Sized space(double width = 5, double height = 20)
{
    return {VerseFlowItem{.text = " ", .collapsible = true}, {width, height}};
}

// The item's size covers number and word together, and the number's share is kept apart so that
// the layout can hang just that part into the gutter.
Sized lead(double numberWidth, double wordWidth, double height = 20)
{
    return {VerseFlowItem{.kind = VerseFlowItemKind::numberLead, .text = "w", .number = "1"},
            {numberWidth + wordWidth, height}, numberWidth};
}

// The callbacks look sizes up by index, so items has to keep the order of the sized list.
VerseFlowChildren measure(const QList<Sized> &sized)
{
    QList<VerseFlowItem> items;
    for (const Sized &s : sized)
        items.append(s.item);
    return measureVerseFlowChildren(
        items, [&](int i) { return sized.at(i).size; }, [&](int i) { return sized.at(i).numberLead; });
}

QList<QPointF> positions(const QList<Sized> &sized, const VerseLineStarts &plan, double width,
                         const VerseFlowEdge &edge = {}, double widestEdge = 0)
{
    const VerseFlowChildren children = measure(sized);
    // Filled by index from the layout's callback. An entry that is never reported stays at (0, 0),
    // which looks like a token at the origin.
    QList<QPointF> at(children.count());
    VerseFlowLines lines(plan);
    layoutVerseFlow(children, lines, [&](int i, double x, double y, double) { at[i] = {x, y}; }, width, edge, widestEdge);
    return at;
}

// Tokens that carry the same id belong to one mark, so its outline runs across them.
VerseMarkSpanInfo outline(const QString &id, VerseMarkSpanKind kind)
{
    return {.id = id, .color = 0xFF000000, .kind = kind};
}

} // namespace

class VerseFlowLayoutTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noChildrenHaveNoHeight()
    {
        // With no children the position callback is never needed, so an empty one is passed.
        VerseFlowLines lines({});
        QCOMPARE(layoutVerseFlow(measure({}), lines, {}, 100), 0.0);
    }

    void levelsAndHangingIndents()
    {
        // Forty-wide words on a 100-wide line: two words a line.
        QList<Sized> sized;
        for (int i = 0; i < 10; ++i)
            sized.append(word(40));
        // Item 5 is forced onto a new line although item 4's line has room. Level 0 wraps back to
        // 0, while level 1 starts at 0 and wraps to 23.8. There 23.8 + 80 = 103.8 exceeds 100, so
        // its wrapped lines hold one word each.
        const VerseLineStarts plan{.lineStarts = {{0, 0}, {5, 1}}, .levelIndent = 23.8, .indent = 23.8};
        const QList<QPointF> at = positions(sized, plan, 100);
        const QList<QPointF> expected{{0, 0},  {40, 0},  {0, 20},  {40, 20},    {0, 40},
                                      {0, 60}, {40, 60}, {23.8, 80}, {23.8, 100}, {23.8, 120}};
        QCOMPARE(at, expected);
    }

    void deeperLevelsStartFurtherIn()
    {
        const QList<Sized> sized{word(40), word(40), word(40)};
        // Level 2 starts one levelIndent in, at 23.8, since level 1 starts at 0. The second word
        // would end at 103.8, so it wraps, and the wrapped line adds the indent of 10 to reach
        // 33.8.
        const VerseLineStarts plan{.lineStarts = {{0, 2}}, .levelIndent = 23.8, .indent = 10};
        const QList<QPointF> at = positions(sized, plan, 100);
        QCOMPARE(at.at(0), QPointF(23.8, 0));
        QCOMPARE(at.at(1), QPointF(23.8 + 10, 20));
    }

    void verseNumberHangsIntoTheGutter()
    {
        const QList<Sized> sized{lead(10, 30), space(), word(30)};
        const QList<QPointF> hanging = positions(sized, {.lineStarts = {{0, 0}}, .gutter = 23.8}, 200);
        QCOMPARE(hanging.at(0), QPointF(23.8 - 10, 0));
        // The number's own part is 10 wide: the word itself starts at the gutter.
        QCOMPARE(hanging.at(0).x() + 10, 23.8);
        // Without a gutter there is no room to hang into: the number stays at 0 and is not pushed
        // out to -10.
        const QList<QPointF> flush = positions(sized, {.lineStarts = {{0, 0}}}, 200);
        QCOMPARE(flush.at(0), QPointF(0, 0));
    }

    void zeroWidthItemsLeaveTheHangForTheNext()
    {
        // The anchor has no width, so it sits at the gutter without using up the line's hang; the
        // number after it still moves left to 23.8 - 10 = 13.8.
        const QList<Sized> sized{{VerseFlowItem{.kind = VerseFlowItemKind::anchor}, {0, 0}}, lead(10, 30)};
        const QList<QPointF> at = positions(sized, {.lineStarts = {{0, 0}}, .gutter = 23.8}, 200);
        QCOMPARE(at.at(0), QPointF(23.8, 0));
        QCOMPARE(at.at(1), QPointF(13.8, 0));
    }

    void outlinesPadTheirRuns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("share");
        // The share is the part of the token's height that the outline takes as padding. At height
        // 20 a box gets 0.15 * 20 + 1 = 4 and a circle 0.19 * 20 + 1 = 4.8.
        QTest::newRow("box") << int(VerseMarkSpanKind::box) << 0.15;
        QTest::newRow("circle") << int(VerseMarkSpanKind::circle) << 0.19;
    }

    void outlinesPadTheirRuns()
    {
        QFETCH(int, kind);
        QFETCH(double, share);
        const double h = 20;
        // x, space, “, Word (glued to the quote), ",", space, y: the mark runs over Word and the comma.
        QList<Sized> sized{word(10), space(), word(5), word(30, h, true), word(4, h, true), space(), word(10)};
        sized[3].item.markSpans = QList<VerseMarkSpanInfo>{outline("m", VerseMarkSpanKind(kind))};
        sized[4].item.markSpans = QList<VerseMarkSpanInfo>{outline("m", VerseMarkSpanKind(kind))};
        const VerseFlowChildren children = measure(sized);
        // The marked word is glued to an unmarked quote, and the outline needs a further 0.09 * 20
        // = 1.8 to clear it: 5.8 in front for a box, 6.6 for a circle.
        QCOMPARE(children.leadPads.at(3), share * h + 1 + 0.09 * h);
        QCOMPARE(children.trailPads.at(4), share * h + 1);
        // Padding belongs to the outer ends of the mark. Where word and comma meet inside it there
        // is none, or the comma would drift off the word.
        QCOMPARE(children.leadPads.at(4), 0.0);
        QCOMPARE(children.trailPads.at(3), 0.0);
        // The glued run "“Word," holds the lead pad of Word.
        QCOMPARE(children.runWidths.at(2), 5 + 30 + 4 + share * h + 1 + 0.09 * h);
    }

    void washesAndMarkedWhitespaceAddNoRoom()
    {
        QList<Sized> sized{word(10), space()};
        sized[0].item.markSpans = QList<VerseMarkSpanInfo>{outline("w", VerseMarkSpanKind::wash)};
        sized[1].item.markSpans = QList<VerseMarkSpanInfo>{outline("b", VerseMarkSpanKind::box)};
        // Even whitespace flagged to carry its mark gets no padding from a box, and the wash on
        // the word never asks for any.
        sized[1].item.markWhitespace = true;
        const VerseFlowChildren children = measure(sized);
        QCOMPARE(children.leadPads, (QList<double>{0, 0}));
        QCOMPARE(children.trailPads, (QList<double>{0, 0}));
    }

    void gluedRunsMoveWhole()
    {
        // A word and its glued comma do not fit after the first word: both go down.
        const QList<Sized> sized{word(60), space(), word(30), word(10, 20, true)};
        // The word alone would end at 60 + 5 + 30 = 95 and fit; its comma takes the run to 105,
        // past the width of 100.
        const QList<QPointF> at = positions(sized, {}, 100);
        QCOMPARE(at.at(2), QPointF(0, 20));
        QCOMPARE(at.at(3), QPointF(30, 20));
    }

    void gluedRunsWiderThanAnyLineBreakInside()
    {
        // The run is 180 wide and could not fit on any line, so gluing gives way and each 60-wide
        // word that would reach 120 moves down.
        const QList<Sized> sized{word(60), word(60, 20, true), word(60, 20, true)};
        const QList<QPointF> at = positions(sized, {}, 100);
        QCOMPARE(at, (QList<QPointF>{{0, 0}, {0, 20}, {0, 40}}));
    }

    void spacesNeverWrap()
    {
        // The space ends at 105 yet stays on the first line, so no line begins with a space and
        // the next word starts at 0.
        const QList<Sized> sized{word(95), space(10), word(20)};
        const QList<QPointF> at = positions(sized, {}, 100);
        QCOMPARE(at.at(1), QPointF(95, 0));
        QCOMPARE(at.at(2), QPointF(0, 20));
    }

    void overwideTokensStandAlone()
    {
        // The wide word is at the start of its line already, so it overflows in place with no
        // blank line above it.
        const QList<Sized> sized{word(150), word(10)};
        const QList<QPointF> at = positions(sized, {}, 100);
        QCOMPARE(at, (QList<QPointF>{{0, 0}, {0, 20}}));
    }

    void edgeShapeKeepsLinesClear()
    {
        QList<Sized> sized;
        for (int i = 0; i < 4; ++i)
            sized.append(word(30));
        const VerseLineStarts plan{.gutter = 10};
        // Lines at 0, 20 and 40 lie above 52 and start at 60, where a second word would end at
        // 120. The line at 60 is clear of the shape and falls back to the gutter of 10. The larger
        // start wins; the two are not added.
        const auto edge = [](double y) { return y < 52 ? 60.0 : 0.0; };
        const QList<QPointF> at = positions(sized, plan, 100, edge, 60);
        QCOMPARE(at, (QList<QPointF>{{60, 0}, {60, 20}, {60, 40}, {10, 60}}));
    }

    void unboundedWidthBreaksEveryToken()
    {
        const QList<Sized> sized{word(10), space(), word(10)};
        // An infinite or NaN width is treated as 0, so words break one per line while the space
        // still stays behind its word.
        const VerseFlowGeometry geometry =
            placeVerseFlow(measure(sized), {}, std::numeric_limits<double>::infinity(), false);
        QCOMPARE(geometry.width, 0.0);
        QCOMPARE(geometry.items.at(2).topLeft(), QPointF(0, 20));
        QCOMPARE(placeVerseFlow(measure(sized), {}, std::nan(""), false).width, 0.0);
    }

    void geometryListsLinesAndMirrors()
    {
        const QList<Sized> sized{word(40), space(10), word(40), space(10), word(40)};
        const VerseFlowGeometry ltr = placeVerseFlow(measure(sized), {}, 100, false);
        // Each entry gives top, height, first item and last item. Items 0 to 3 fill exactly 100,
        // trailing space included, and item 4 goes down.
        QCOMPARE(ltr.lines, (QList<VerseFlowLine>{{0, 20, 0, 3}, {20, 20, 4, 4}}));
        QCOMPARE(ltr.height, 40.0);
        const VerseFlowGeometry rtl = placeVerseFlow(measure(sized), {}, 100, true);
        // Mirroring leaves the line breaks alone and turns x into 100 - x - width: item 2 at 50
        // moves to 100 - 50 - 40 = 10.
        QCOMPARE(rtl.items.at(0), QRectF(60, 0, 40, 20));
        QCOMPARE(rtl.items.at(2), QRectF(10, 0, 40, 20));
        QCOMPARE(rtl.items.at(4), QRectF(60, 20, 40, 20));
    }
};

class DropCapGeometryTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void columnAndNumeral_data()
    {
        QTest::addColumn<double>("floor");
        QTest::addColumn<double>("column");
        QTest::addColumn<double>("x");
        // The numeral is 38 wide and keeps 12 clear before the text, giving a column of 50. A
        // floor of 64 moves the text out, and the numeral follows to 64 - 12 - 38 = 14 to keep
        // that gap.
        QTest::newRow("no floor") << 0.0 << 50.0 << 0.0;
        QTest::newRow("floor beyond the numeral") << 64.0 << 64.0 << 14.0;
    }

    void columnAndNumeral()
    {
        QFETCH(double, floor);
        QFETCH(double, column);
        QFETCH(double, x);
        QCOMPARE(dropCapColumn(38, floor), column);
        QCOMPARE(dropCapNumeralX(column, 38, 400, false), x);
        QCOMPARE(dropCapNumeralX(column, 38, 400, true), 400 - x - 38);
    }

    void numeralIsTwoLinesTall()
    {
        QCOMPARE(dropCapNumeralHeight(17.0, 1.55), 17 * 1.55 * 2);
        // Missing values fall back to size 17 and line height 1.55, giving 52.7.
        QCOMPARE(dropCapNumeralHeight(std::nullopt, std::nullopt), 17 * 1.55 * 2);
        QCOMPARE(dropCapNumeralHeight(20.0, 1.62), 20 * 1.62 * 2);
    }

    void linesFlowBesideThenBelow()
    {
        QList<VerseFlowItem> items(6, VerseFlowItem{.text = "w", .isWord = true});
        const double h = 26.35;
        const VerseFlowChildren children = measureVerseFlowChildren(
            items, [=](int) { return QSizeF(60, h); }, [](int) { return 0.0; });
        // The numeral's 52.7 is two lines of 26.35, so the third line is the first one clear of
        // it.
        const VerseFlowDropCap dropCap{.numeral = {38, 52.7}, .numeralHeight = 52.7};
        // Beside the numeral two words end at 50 + 120 = 170 and a third would reach 230, past
        // 175.
        const VerseFlowGeometry geometry = placeVerseFlow(children, {.gutter = 3}, 175, false, dropCap);
        QCOMPARE(geometry.numeral, QRectF(0, 0, 38, 52.7));
        // Two 60-wide words beside the numeral (column 50, no gutter), then lines at the gutter.
        QCOMPARE(geometry.items.at(0).topLeft(), QPointF(50, 0));
        QCOMPARE(geometry.items.at(1).topLeft(), QPointF(110, 0));
        QCOMPARE(geometry.items.at(2).topLeft(), QPointF(50, h));
        QCOMPARE(geometry.items.at(4).topLeft(), QPointF(3, 2 * h));
        QCOMPARE(geometry.height, 3 * h);
        // A start edge of its own below the numeral takes the gutter's place.
        VerseFlowDropCap indented = dropCap;
        indented.indent = 5;
        // The indent replaces the gutter, so the line starts at 5 and not at 3 + 5 = 8.
        QCOMPARE(placeVerseFlow(children, {.gutter = 3}, 175, false, indented).items.at(4).topLeft(), QPointF(5, 2 * h));
        const VerseFlowGeometry rtl = placeVerseFlow(children, {.gutter = 3}, 175, true, dropCap);
        QCOMPARE(rtl.numeral, QRectF(175 - 38, 0, 38, 52.7));
        QCOMPARE(rtl.items.at(0), QRectF(175 - 50 - 60, 0, 60, h));
    }

    void aShortVerseStillTakesTheNumeralsHeight()
    {
        const QList<VerseFlowItem> items{VerseFlowItem{.text = "w", .isWord = true}};
        const VerseFlowChildren children =
            measureVerseFlowChildren(items, [](int) { return QSizeF(20, 26.35); }, [](int) { return 0.0; });
        const VerseFlowDropCap dropCap{.numeral = {38, 52.7}, .numeralHeight = 52.7};
        QCOMPARE(placeVerseFlow(children, {}, 300, false, dropCap).height, 52.7);
        // Even with no text the numeral keeps its height, whereas a flow without a drop cap has
        // height 0.
        QCOMPARE(placeVerseFlow(measureVerseFlowChildren({}, {}, {}), {}, 300, false, dropCap).height, 52.7);
    }
};

LECTORIO_TEST(VerseFlowLayoutTest)
LECTORIO_TEST(DropCapGeometryTest)
#include "verse_flow_layout_test.moc"
