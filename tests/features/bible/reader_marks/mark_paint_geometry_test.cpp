/*
 * Pins down with worked numbers the geometry and timing behind painted verse marks and selections,
 * without opening a window. Marked text goes from flow items and their rectangles to boxes, from
 * boxes to one fragment per line, and from there into painting order. Selected text goes from
 * items to runs of one colour and then to a block with rounded corners. Animations turn a time
 * from 0 to 1 into opacity, stroke scale and dash phase, which the stroke and pen build on. The
 * expected values are written out, so a changed constant in the drawing code shows up here.
 */
#include "features/reader_core/application/reader_marks/mark_paint_geometry.h"
#include "features/bible/presentation/widgets/verse_mark_painter.h"
#include "features/reader_core/reader_marks/reader_marks_fixtures.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The tolerance is absolute, because offsets such as 3.8 have no exact binary form and an equality
// test on the sums could fail.
bool nearMark(double a, double b) { return std::abs(a - b) < 1e-9; }

// Leaves the selected and unresolved flags and the animation at their defaults, so a test that
// needs them sets them itself.
VerseMarkSpanInfo paintSpan(const QString &id, VerseMarkSpanKind kind = VerseMarkSpanKind::wash)
{
    return {.id = id, .color = 0xFF0E9490u, .kind = kind};
}

// No colour stands for a token outside the selection.
VerseFlowItem selectedToken(std::optional<VerseRgba> color) { return {.text = QStringLiteral("w"), .selectionColor = color}; }

} // namespace

class MarkPaintGeometryTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void circleAndBoxOutlines()
    {
        // The word spans 100 to 150 and 40 to 60. The circle reaches 3.8 out at each side but sits
        // 1.8 below the top and 0.2 above the bottom, so it is 18 high and its radius of 9 makes
        // the ends full half circles.
        const QRectF word(100, 40, 50, 20);
        const MarkOutline circle = markOutline(word, VerseMarkSpanKind::circle);
        QVERIFY(nearMark(circle.rect.left(), 100 - 3.8));
        QVERIFY(nearMark(circle.rect.right(), 150 + 3.8));
        QVERIFY(nearMark(circle.rect.top(), 40 + 1.8));
        QVERIFY(nearMark(circle.rect.bottom(), 60 - 0.2));
        QVERIFY(nearMark(circle.radius, 9));
        const MarkOutline box = markOutline(word, VerseMarkSpanKind::box);
        QVERIFY(nearMark(box.rect.left(), 100 - 3.0));
        QVERIFY(nearMark(box.radius, 4));
        // At a height of 1 the insets use up the whole word, and the result is an empty rectangle,
        // not one turned inside out.
        QVERIFY(markOutline(QRectF(0, 0, 10, 1), VerseMarkSpanKind::box).rect.isEmpty());
    }

    void washLeavesTheTopAndBottomFree()
    {
        // The sides go out by a fixed 1.5, while top and bottom scale with the height: for 25 the
        // wash runs from 105.5 to 124.
        const QRectF wash = markWashRect(QRectF(10, 100, 80, 25));
        QVERIFY(nearMark(wash.left(), 8.5));
        QVERIFY(nearMark(wash.right(), 91.5));
        QVERIFY(nearMark(wash.top(), 100 + 0.22 * 25));
        QVERIFY(nearMark(wash.bottom(), 125 - 0.04 * 25));
        QCOMPARE(kMarkWashRadius, 3.0);
        // A negative width gives nothing to paint.
        QVERIFY(markWashRect(QRectF(10, 100, -5, 25)).isEmpty());
    }

    void aMarkGetsOneFragmentPerLine()
    {
        // "so loved | the world": two words on each of two lines, spaces between them.
        const QList<VerseMarkBox> boxes{
            {.rect = QRectF(10, 0, 20, 24), .spans = {paintSpan("hi")}},
            {.rect = QRectF(30, 0, 5, 24), .spans = {paintSpan("hi")}, .markWhitespace = true},
            {.rect = QRectF(35, 0.3, 40, 24), .spans = {paintSpan("hi"), paintSpan("box", VerseMarkSpanKind::box)}},
            {.rect = QRectF(0, 24, 30, 24), .spans = {paintSpan("hi")}},
            {.rect = QRectF(34, 24, 50, 24), .spans = {paintSpan("hi")}},
        };
        // On the first line "hi" joins 10 to 75 and, since one word sits 0.3 lower, reaches down
        // to 24.3; so small a shift is still the same line. The box mark keeps to its own word. On
        // the second line the gap from 30 to 34 is closed, giving 0 to 84.
        const QList<MarkFragment> fragments = markFragments(boxes);
        QCOMPARE(fragments.size(), 3);
        QCOMPARE(fragments.at(0).rect, QRectF(10, 0, 65, 24.3));
        QCOMPARE(fragments.at(1).span.id, QStringLiteral("box"));
        QCOMPARE(fragments.at(1).rect, QRectF(35, 0.3, 40, 24));
        QCOMPARE(fragments.at(2).rect, QRectF(0, 24, 84, 24));
        // Washes are painted before outlines, whatever their order.
        const QList<MarkFragment> order = markPaintOrder(fragments);
        QCOMPARE(order.at(0).span.id, QStringLiteral("hi"));
        QCOMPARE(order.at(1).span.id, QStringLiteral("hi"));
        QCOMPARE(order.at(2).span.id, QStringLiteral("box"));
    }

    // Items and rectangles are matched by position. The middle item has a list of marks, but an
    // empty one, so it gives no box and the second box comes from the third item.
    void boxesComeFromTheItemsThatCarryMarks()
    {
        QList<VerseFlowItem> items(3);
        items[0].markSpans = QList<VerseMarkSpanInfo>{paintSpan("a")};
        items[1].markSpans = QList<VerseMarkSpanInfo>{};
        items[2].markSpans = QList<VerseMarkSpanInfo>{paintSpan("a")};
        items[2].markWhitespace = true;
        const QList<VerseMarkBox> boxes =
            verseMarkBoxes(items, {QRectF(0, 0, 10, 20), QRectF(10, 0, 5, 20), QRectF(15, 0, 5, 20)});
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(1).rect, QRectF(15, 0, 5, 20));
        QVERIFY(boxes.at(1).markWhitespace);
    }

    // The swinging animations peak at t 0.25 and are lowest at 0.75, like a sine wave. An
    // animation that leaves a value alone gives its resting value: 1 for opacity and scale, 0 for
    // phase.
    void modulation_data()
    {
        QTest::addColumn<MarkupAnimation>("animation");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("phase");
        QTest::newRow("none") << MarkupAnimation::none << 0.3 << 1.0 << 1.0 << 0.0;
        QTest::newRow("pulse at its peak") << MarkupAnimation::pulse << 0.25 << 1.0 << 1.0 << 0.0;
        QTest::newRow("pulse at its low") << MarkupAnimation::pulse << 0.75 << 0.45 << 1.0 << 0.0;
        QTest::newRow("glow at its peak") << MarkupAnimation::glow << 0.25 << 1.0 << 1.9 << 0.0;
        QTest::newRow("ants half way") << MarkupAnimation::ants << 0.5 << 1.0 << 1.0 << 14.0;
        QTest::newRow("draw") << MarkupAnimation::draw << 0.6 << 0.6 << 1.0 << 0.0;
        QTest::newRow("glowPulse at its peak") << MarkupAnimation::glowPulse << 0.25 << 1.0 << 1.7 << 0.0;
        QTest::newRow("blink on") << MarkupAnimation::blink << 0.49 << 1.0 << 1.0 << 0.0;
        // The switch falls exactly at the half: 0.49 is still on, 0.5 already off.
        QTest::newRow("blink off") << MarkupAnimation::blink << 0.5 << 0.12 << 1.0 << 0.0;
        QTest::newRow("wobble at its low") << MarkupAnimation::wobble << 0.75 << 1.0 << 1.0 << 0.0;
        QTest::newRow("scan") << MarkupAnimation::scan << 0.5 << 0.85 << 1.0 << 30.0;
        QTest::newRow("sweep at its low") << MarkupAnimation::sweep << 0.75 << 0.55 << 1.0 << 30.0;
        QTest::newRow("doubleAnts runs back") << MarkupAnimation::doubleAnts << 0.5 << 1.0 << 1.0 << -16.5;
        // 0.2 times 7 is 1.4; the part after the point, 0.4, sets the opacity: 0.6 + 0.4 * 0.4 =
        // 0.76.
        QTest::newRow("jitter steps seven times") << MarkupAnimation::jitter << 0.2 << 0.6 + 0.4 * 0.4 << 1.0 << 0.0;
        // A period is 2.5 + 4.5 = 7, so the phase of 21 at the end is three whole periods and the
        // loop starts over without a jump.
        QTest::newRow("dots") << MarkupAnimation::dots << 1.0 << 1.0 << 1.0 << 21.0;
    }
    void modulation()
    {
        QFETCH(MarkupAnimation, animation);
        QFETCH(double, t);
        QFETCH(double, opacity);
        QFETCH(double, scale);
        QFETCH(double, phase);
        const MarkModulation m = markModulation(animation, t);
        QVERIFY2(std::abs(m.opacity - opacity) < 1e-6, qPrintable(QString::number(m.opacity)));
        QVERIFY2(std::abs(m.strokeScale - scale) < 1e-6, qPrintable(QString::number(m.strokeScale)));
        QVERIFY2(std::abs(m.phase - phase) < 1e-6, qPrintable(QString::number(m.phase)));
    }

    // An unresolved outline rests at opacity 0.42 and width 2. Animation applies only once it is
    // selected, and multiplies these: the low of the pulse gives 0.42 * 0.45 = 0.189, the peak of
    // the glow 2 * 1.9 = 3.8.
    void strokeOfAnUnresolvedOrSelectedOutline_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<MarkupAnimation>("animation");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("width");
        QTest::newRow("unresolved at rest") << false << MarkupAnimation::pulse << 0.75 << 0.42 << 2.0;
        QTest::newRow("pulse at its peak") << true << MarkupAnimation::pulse << 0.25 << 0.42 << 2.0;
        QTest::newRow("pulse at its low") << true << MarkupAnimation::pulse << 0.75 << 0.42 * 0.45 << 2.0;
        QTest::newRow("glow at its peak") << true << MarkupAnimation::glow << 0.25 << 0.42 << 3.8;
    }
    void strokeOfAnUnresolvedOrSelectedOutline()
    {
        QFETCH(bool, selected);
        QFETCH(MarkupAnimation, animation);
        QFETCH(double, t);
        QFETCH(double, opacity);
        QFETCH(double, width);
        VerseMarkSpanInfo span = paintSpan("b", VerseMarkSpanKind::box);
        span.unresolved = true;
        span.selected = selected;
        span.animation = animation;
        const MarkStroke stroke = markStroke(span, t);
        QVERIFY(std::abs(stroke.opacity - opacity) < 1e-9);
        QVERIFY(std::abs(stroke.width - width) < 1e-9);
        // Fills and washes follow the pulse only while selected.
        QVERIFY(std::abs(animatedMarkOpacity(span, t) - (selected ? markModulation(animation, t).opacity : 1.0)) < 1e-9);
    }

    // Animations that do not march still get the 7 and 7 pattern, so the pattern alone does not
    // tell whether the dashes move.
    void dashPatterns_data()
    {
        QTest::addColumn<MarkupAnimation>("animation");
        QTest::addColumn<double>("dash");
        QTest::addColumn<double>("gap");
        QTest::addColumn<bool>("marches");
        QTest::newRow("dots") << MarkupAnimation::dots << 2.5 << 4.5 << true;
        QTest::newRow("doubleAnts") << MarkupAnimation::doubleAnts << 5.0 << 6.0 << true;
        QTest::newRow("scan") << MarkupAnimation::scan << 14.0 << 10.0 << true;
        QTest::newRow("sweep") << MarkupAnimation::sweep << 18.0 << 12.0 << true;
        QTest::newRow("ants") << MarkupAnimation::ants << 7.0 << 7.0 << true;
        QTest::newRow("pulse") << MarkupAnimation::pulse << 7.0 << 7.0 << false;
        QTest::newRow("none") << MarkupAnimation::none << 7.0 << 7.0 << false;
    }
    void dashPatterns()
    {
        QFETCH(MarkupAnimation, animation);
        QFETCH(double, dash);
        QFETCH(double, gap);
        QFETCH(bool, marches);
        QCOMPARE(markDashPattern(animation).dash, dash);
        QCOMPARE(markDashPattern(animation).gap, gap);
        QCOMPARE(markAnimationMarches(animation), marches);
    }

    void marchingStartsWhereThePhaseLeavesThePattern()
    {
        // ants at t 0.5: phase 14 is one whole period, so the dashes stand as at t 0.
        QCOMPARE(markDashOffset(markDashPattern(MarkupAnimation::ants), 14.0), 0.0);
        // Half a period stays as it is, for only whole periods drop out.
        QCOMPARE(markDashOffset(markDashPattern(MarkupAnimation::ants), 7.0), 7.0);
        // Backwards phases wrap to a place inside the period.
        QCOMPARE(markDashOffset(markDashPattern(MarkupAnimation::doubleAnts), -16.5), 5.5);
        // An empty pattern has a period of zero, which must give 0 and not a division by zero.
        QCOMPARE(markDashOffset({0, 0}, 3.0), 0.0);
        // The pen counts in widths: glow-wide dashes keep their length in pixels.
        const QPen pen = marchingPen(Qt::red, 4.0, MarkupAnimation::scan, 30.0);
        QCOMPARE(pen.dashPattern(), (QList<qreal>{14.0 / 4, 10.0 / 4}));
        // The scan period is 14 + 10 = 24, so phase 30 leaves 6 pixels, or 1.5 widths of a pen 4
        // wide.
        QCOMPARE(pen.dashOffset(), 6.0 / 4);
        // Square or round caps would lengthen each dash at both ends and eat into the gaps.
        QCOMPARE(pen.capStyle(), Qt::FlatCap);
    }

    void selectionRunsAcrossLinesAndVerses()
    {
        // A whole verse over three lines and the next verse's first word, an anchor inside.
        const VerseRgba band = 0x553366FFu;
        QList<VerseFlowItem> items{selectedToken(band), selectedToken(band), selectedToken(band),
                                   selectedToken(band), selectedToken(band)};
        const QList<QRectF> boxes{QRectF(40, 0, 200, 24), QRectF(0, 24, 300, 24), QRectF(0, 48, 120, 24),
                                  QRectF(120, 48, 0, 0), QRectF(124, 48, 40, 24)};
        // All five tokens share one colour, so they form one run across the lines; the anchor of
        // size zero neither breaks it nor adds a line.
        const QList<VerseSelectionRun> runs = verseSelectionRuns(items, boxes);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.at(0).color, band);
        const QList<LandingBlockRect> block = selectionRunBlock(runs.at(0).rects);
        QCOMPARE(block.size(), 3);
        QCOMPARE(block.at(0).rect, QRectF(40, 0, 200, 24));
        // Only the outer corners are rounded: the top of the first line and the bottom of the
        // last. Corners where lines meet stay square, so the block reads as one shape.
        QVERIFY(block.at(0).roundTopLeft && block.at(0).roundTopRight);
        QVERIFY(!block.at(0).roundBottomLeft && !block.at(0).roundBottomRight);
        QVERIFY(!block.at(1).roundTopLeft && !block.at(1).roundBottomRight);
        // The last line joins 0 to 120 with the next verse's word at 124 to 164, closing the gap
        // of 4 between them.
        QCOMPARE(block.at(2).rect, QRectF(0, 48, 164, 24));
        QVERIFY(block.at(2).roundBottomLeft && block.at(2).roundBottomRight);
        QVERIFY(!block.at(2).roundTopLeft);
    }

    void anUncolouredTokenOrAnotherColourSplitsTheRun()
    {
        QList<VerseFlowItem> items{selectedToken(1u), selectedToken(std::nullopt), selectedToken(1u),
                                   selectedToken(2u)};
        const QList<QRectF> boxes{QRectF(0, 0, 10, 20), QRectF(10, 0, 4, 20), QRectF(14, 0, 10, 20),
                                  QRectF(24, 0, 10, 20)};
        const QList<VerseSelectionRun> runs = verseSelectionRuns(items, boxes);
        // Tokens one and three share a colour, but the uncoloured one between them keeps them
        // apart; the fourth differs in colour, which makes three runs.
        QCOMPARE(runs.size(), 3);
        QCOMPARE(runs.at(1).rects, QList<QRectF>{QRectF(14, 0, 10, 20)});
        QCOMPARE(runs.at(2).color, 2u);
        // One line alone is rounded at all four corners.
        const QList<LandingBlockRect> single = selectionRunBlock(runs.at(0).rects);
        QVERIFY(single.at(0).roundTopLeft && single.at(0).roundBottomRight);
    }

    void gapsBetweenLinesCloseUpToALine()
    {
        const QList<LandingBlockRect> block =
            selectionRunBlock({QRectF(0, 0, 50, 20), QRectF(0, 26, 50, 20), QRectF(0, 80, 50, 20)});
        // The gap of 6 is less than a line of 20, so the first line is stretched from 20 down to
        // 26, where the second begins.
        QCOMPARE(block.at(0).rect.bottom(), 26.0);
        // 34 below a line of 20: left open.
        QCOMPARE(block.at(1).rect.bottom(), 46.0);
    }
};

LECTORIO_TEST(MarkPaintGeometryTest)
#include "mark_paint_geometry_test.moc"
