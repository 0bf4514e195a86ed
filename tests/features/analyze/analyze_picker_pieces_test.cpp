// The passage picker's pieces: the fan and outline painters, a slot with its
// badge and long press, the connector and the ghost add pill.

#include "features/analyze/presentation/widgets/analyze_connector.h"
#include "features/analyze/presentation/widgets/analyze_ghost_add_pill.h"
#include "features/analyze/presentation/widgets/analyze_picker_painters.h"
#include "features/analyze/presentation/widgets/analyze_ref_pill.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Paints the outline on its own, one pixel to a unit, so a test can read from the alpha where the
// painter drew.
QImage paintedOutline(const AnalyzeDashedBorderPainter &outline, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill an untouched pixel would not read as
    // alpha 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    outline.paint(painter, QSizeF(size));
    return image;
}

} // namespace

// Most checks call the painters and widgets directly. The slots that send pointer events put the
// widget in a window and wait for it to be exposed first.
class AnalyzePickerPiecesTest final : public QObject {
    Q_OBJECT
private slots:
    void fanLinesAreDottedAndEndInArrowheads()
    {
        // A line of 20: pieces of 1.5 every 6, the last one cut at the end.
        const auto pieces = AnalyzeFanPainter::dashedLine({0, 0}, {20, 0});
        // Pieces start at 0, 6, 12 and 18, so a length of 20 gives four.
        QCOMPARE(pieces.size(), 4);
        QCOMPARE(pieces[1].first, QPointF(6, 0));
        QCOMPARE(pieces[1].second, QPointF(7.5, 0));
        QCOMPARE(pieces[3].first, QPointF(18, 0));
        QCOMPARE(pieces[3].second, QPointF(19.5, 0));
        // On a line of 7 the second piece starts at 6 and would run to 7.5, so it is cut to 7. The
        // line of 20 needs no cut, since 18 + 1.5 is 19.5.
        const auto shortLine = AnalyzeFanPainter::dashedLine({0, 0}, {0, 7});
        QCOMPARE(shortLine.last().second, QPointF(0, 7));
        // The head's tip at the end, its base 7 back, 3.2 to either side.
        const QList<QPointF> head = AnalyzeFanPainter::arrowhead({0, 0}, {20, 0});
        // The order is tip, then the two base corners. The base lies at x = 20 - 7 = 13.
        QCOMPARE(head[0], QPointF(20, 0));
        QCOMPARE(head[1], QPointF(13, 3.2));
        QCOMPARE(head[2], QPointF(13, -3.2));
        // Repainted only when the number of satellites changes.
        const AnalyzeFanPainter two({0.25, 0.75});
        QVERIFY(!AnalyzeFanPainter({0.3, 0.7}).shouldRepaint(two));
        QVERIFY(AnalyzeFanPainter({1.0 / 6, 0.5, 5.0 / 6}).shouldRepaint(two));
    }

    void fanArrowsReachTheirFractions()
    {
        // At a height of 100 a fraction reads straight off as a row: 0.25 is row 25 and 0.75 is
        // row 75.
        QImage image(46, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before any pixel is read.
            QPainter painter(&image);
            AnalyzeFanPainter({0.25, 0.75}).paint(painter, QSizeF(46, 100));
        }
        // The arrowheads end at the right edge at a quarter and three quarters; nothing in between.
        QVERIFY(qAlpha(image.pixel(39, 26)) > 200);
        QVERIFY(qAlpha(image.pixel(39, 73)) > 200);
        QCOMPARE(qAlpha(image.pixel(40, 50)), 0);
        QCOMPARE(qAlpha(image.pixel(44, 75)), 0);
        // The mask drops the alpha, so only the red, green and blue of the ink are compared.
        QCOMPARE(QColor::fromRgba(image.pixel(39, 73)).rgb() & 0xFFFFFF, kAnalyzePickerInk & 0xFFFFFF);
    }

    void outlinesAreSharedAndDashed()
    {
        // The addresses are compared, not the values: both calls must hand out one and the same
        // painter.
        QCOMPARE(&emptySlotOutline(), &emptySlotOutline());
        QCOMPARE(emptySlotOutline().radius(), 15.0);
        QCOMPARE(emptySlotOutline().strokeWidth(), 2.0);
        QCOMPARE(ghostAddPillOutline().strokeWidth(), 1.5);
        QCOMPARE(emptySlotOutline().color(), QColor::fromRgba(0xFFC4CAD4));
        // 999 becomes a full pill once clamped.
        QCOMPARE(ghostAddPillOutline().radiusAt({120, 30}), 15.0);
        // The radius is held to half the shorter side. A height of 20 allows 10, less than the
        // slot's own 15, while a height of 30 turns the pill's 999 into 15.
        QCOMPARE(emptySlotOutline().radiusAt({120, 20}), 10.0);
        // Radius 15 and stroke 2 match the slot's outline here, so only properties that
        // shouldRepaint ignores differ.
        QVERIFY(!emptySlotOutline().shouldRepaint(
            AnalyzeDashedBorderPainter(15, Qt::red, 2.0, 9, 9))); // colour and pattern alone repaint nothing
        QVERIFY(emptySlotOutline().shouldRepaint(ghostAddPillOutline()));

        // Along the straight top edge: 5 on, 4 off.
        const QImage image = paintedOutline(emptySlotOutline(), {200, 60});
        // A run is counted at each step from clear to painted. Starting at x = 20 and stopping
        // before 180 keeps the scan clear of both corners of radius 15.
        int runs = 0;
        bool inside = false;
        for (int x = 20; x < 180; ++x) {
            // The threshold of 60 counts a faint antialiased pixel at the end of a dash as gap, so
            // that neighbouring dashes do not merge into one run.
            const bool painted = qAlpha(image.pixel(x, 0)) > 60;
            if (painted && !inside)
                ++runs;
            inside = painted;
        }
        // The scan covers 160 pixels and the pattern repeats every 9, which gives about 18 runs.
        // The range leaves room for where the dashes happen to begin.
        QVERIFY2(runs >= 15 && runs <= 20, qPrintable(QString::number(runs)));
        // The rounded corner leaves the very corner empty.
        QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    }

    // A null QString in the label or hint column means that the field is left unset. The border is
    // 0 for an empty slot, which shows the dashed outline instead, 2 for a filled one and 2.5 for
    // the anchor.
    void slotsShowTheirStateAndBorders_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("anchor");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("border");
        QTest::newRow("empty, no hint") << "PASSAGE A" << QString() << QString() << false << "Tap to select" << 0.0;
        // A hint takes the place of the default "Tap to select" line as long as the slot is empty.
        QTest::newRow("empty, hinted") << "PASSAGE B" << QString() << "+ Add to compare" << false << "+ Add to compare"
                                       << 0.0;
        QTest::newRow("filled") << "PASSAGE A" << "John 3:16" << QString() << false << "John 3:16" << 2.0;
        QTest::newRow("anchor") << "ANCHOR" << "Isa 53:4\u20136" << QString() << true << "Isa 53:4\u20136" << 2.5;
    }
    void slotsShowTheirStateAndBorders()
    {
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(bool, anchor);
        QFETCH(QString, line);
        QFETCH(double, border);
        AnalyzeRefPillSpec spec{.caption = caption, .onTap = [] {}, .isAnchor = anchor};
        // The test is for null, not for empty, to match the unset fields of the data rows.
        if (!label.isNull())
            spec.label = label;
        if (!hint.isNull())
            spec.hint = hint;
        AnalyzeRefPill pill(spec);
        QCOMPARE(pill.mainLine(), line);
        // The dashed outline and a label exclude each other.
        QCOMPARE(pill.showsDashedOutline(), label.isNull());
        QCOMPARE(pill.borderWidth(), border);
        if (!label.isNull())
            QCOMPARE(pill.borderColour(), anchor ? QColor::fromRgba(0xFFB33A2E) : AppColors::text());
        // This spec has no onRemove, and without that callback the slot makes no badge.
        QVERIFY(!pill.removeBadge());
    }

    void theBadgeRemovesAndALongPressAnchors()
    {
        // The callbacks hold references to these counters, so they are declared before the window
        // and outlive the pill inside it.
        int taps = 0, removes = 0, holds = 0;
        QWidget window;
        auto *pill = new AnalyzeRefPill({.label = QStringLiteral("Rom 8:28"),
                                         .onTap = [&] { ++taps; },
                                         .onRemove = [&] { ++removes; },
                                         .onLongPress = [&] { ++holds; },
                                         .compact = true},
                                        &window);
        // The window has no layout, so the pill is sized by hand. The width of 200 is what the
        // badge position below is worked out from: 200 - 6 - 19 puts its left edge at 175.
        pill->resize(200, pill->sizeHint().height());
        window.resize(240, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The 19 px circle sits 6 inside the top-right corner.
        QCOMPARE(pill->badgeCircle(), QRectF(200 - 6 - 19, 6, 19, 19));
        tap(pill->removeBadge());
        // A tap on the badge must stop there: if it also reached the pill, taps would be 1 on the
        // next line.
        QCOMPARE(removes, 1);
        QCOMPARE(taps, 0);
        tap(pill);
        QCOMPARE(taps, 1);
        // Held: the long press runs once the hold elapses, and the release is no tap.
        pressOn(pill);
        QVERIFY(pill->isPressed());
        // The wait runs the event loop, which lets the hold time pass while the button stays down.
        QTRY_COMPARE(holds, 1);
        releaseOn(pill);
        // The count is still 1 from the earlier tap, so the release after a hold added none.
        QCOMPARE(taps, 1);
        QVERIFY(!pill->isPressed());
    }

    void connectorDimsUntilBothSlotsAreFilled()
    {
        AnalyzeConnector connector(false);
        QCOMPARE(connector.opacity(), 0.35);
        QVERIFY(!connector.showsArrows());
        connector.setActive(true);
        // The arrows show at once, whereas the opacity eases from 0.35 to 1. That is why the
        // target is compared directly and the current value is waited for.
        QVERIFY(connector.showsArrows());
        QCOMPARE(connector.targetOpacity(), 1.0);
        QTRY_COMPARE(connector.opacity(), 1.0);
        QCOMPARE(connector.width(), 52);
    }

    void ghostPillAnswersInItsBand()
    {
        int taps = 0;
        QWidget window;
        auto *ghost = new AnalyzeGhostAddPill(QStringLiteral("Add passage \u00B7 up to 6"), [&] { ++taps; }, &window);
        window.resize(400, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The widget is taller than the pill it draws, with 24 above and 24 below.
        QCOMPARE(ghost->pillRect().top(), 24.0);
        QCOMPARE(ghost->height() - ghost->pillRect().bottom(), 24.0);
        // At y = 3 the click lands in the upper band, outside the drawn pill, and must still count
        // as a tap.
        QTest::mouseClick(ghost, Qt::LeftButton, {}, QPoint(ghost->width() / 2, 3));
        QCOMPARE(taps, 1);
    }
};

LECTORIO_TEST(AnalyzePickerPiecesTest)

#include "analyze_picker_pieces_test.moc"
