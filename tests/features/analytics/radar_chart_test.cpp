// The radar chart's geometry, painting and isolation.

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace lectorio;

namespace {

// Every image has the same size, format and white fill, so two results can be compared whole with
// QCOMPARE. An image compared against one of these must be set up the same way, or it differs
// before anything is painted.
QImage paintedRadar(const QStringList &labels, const QList<RadarSeries> &series)
{
    QImage image(300, 252, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintRadarChart(painter, image.size(), labels, series, 4);
    return image;
}


} // namespace

class RadarChartTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with geometry() through the _data suffix and runs that slot once per row.
    // Column names and types must match its QFETCH lines.
    void geometry_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("axes");
        QTest::addColumn<double>("value");
        QTest::addColumn<QPointF>("expected");
        // Centre (100, 100), radius 50.
        QTest::newRow("axis 0 points up") << 0 << 4 << 1.0 << QPointF(100, 50);
        // Axes are spread evenly from the top, and y grows downwards in Qt: axis 1 of 4 is a
        // quarter turn on, so x = 100 + 50 and y stays at 100.
        QTest::newRow("clockwise: axis 1 of 4 points right") << 1 << 4 << 1.0 << QPointF(150, 100);
        // Values are held to 0..1 before scaling. Axis 2 points down, so 1.4 gives y = 100 + 50 ×
        // 1 = 150, not 170; the negative value in the next row collapses to the centre in the same
        // way.
        QTest::newRow("1.4 lies on the outer ring") << 2 << 4 << 1.4 << QPointF(100, 150);
        QTest::newRow("-0.2 lies at the centre") << 3 << 4 << -0.2 << QPointF(100, 100);
        QTest::newRow("half way") << 3 << 4 << 0.5 << QPointF(75, 100);
        QTest::newRow("one axis points up") << 0 << 1 << 1.0 << QPointF(100, 50);
    }
    void geometry()
    {
        QFETCH(int, axis);
        QFETCH(int, axes);
        QFETCH(double, value);
        QFETCH(QPointF, expected);
        const QPointF point = radarPoint(QPointF(100, 100), 50, axis, axes, value);
        QVERIFY2(std::abs(point.x() - expected.x()) < 1e-9 && std::abs(point.y() - expected.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    }

    void radius_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("label");
        QTest::addColumn<double>("radius");
        // Half the height is 126; taking off the label's 30 and 12 more leaves 84, which is under
        // the outer limit of 0.42 × 252 = 105.84.
        QTest::newRow("room inside the labels") << QSizeF(600, 252) << QSizeF(60, 30) << 84.0;
        QTest::newRow("the outer limit caps the room") << QSizeF(600, 252) << QSizeF(4, 4) << 0.42 * 252;
        // Half the width is 150 and the label takes 130 of it, so the room left is far below the
        // minimum of 28, which wins.
        QTest::newRow("little room is raised to 28") << QSizeF(300, 252) << QSizeF(130, 30) << 28.0;
        // The outer limit beats the minimum: 0.42 × 60 = 25.2 is below 28, and 28 ÷ 0.42 is the
        // 66.7 of the row's name.
        QTest::newRow("a shorter side under 66.7 uses the outer limit") << QSizeF(60, 60) << QSizeF(20, 10) << 0.42 * 60;
    }
    void radius()
    {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, label);
        QFETCH(double, radius);
        QCOMPARE(radarRadius(area, label), radius);
    }

    void nothingIsPaintedWithoutLabelsOrSeries()
    {
        QImage blank(300, 252, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        QCOMPARE(paintedRadar({}, {{"A", Qt::red, {}}}), blank);
        QCOMPARE(paintedRadar({"x", "y", "z"}, {}), blank);
        // Counter-check: with labels and a matching series the image does change, so the two
        // equalities above cannot pass merely because nothing is ever painted.
        QVERIFY(paintedRadar({"x", "y", "z"}, {{"A", Qt::red, {0.5, 0.5, 0.5}}}) != blank);
    }

    void aSeriesOfTheWrongLengthDrawsNothingButKeepsItsChip()
    {
        const QStringList labels{"x", "y", "z"};
        // The grid alone: a matching series collapsed to the centre, stroked in a clear colour.
        const QImage grid = paintedRadar(labels, {{"clear", Qt::transparent, {0, 0, 0}}});
        // Two values for three labels, and below four for three: the series is neither padded nor
        // cut to fit, it is skipped while the grid stays.
        QCOMPARE(paintedRadar(labels, {{"A", Qt::red, {1, 1}}}), grid);
        QCOMPARE(paintedRadar(labels, {{"A", Qt::red, {1, 1, 1, 1}}}), grid);
        QVERIFY(paintedRadar(labels, {{"A", Qt::red, {1, 1, 1}}}) != grid);

        RadarChart chart(labels, {{"A", Qt::red, {1, 1}}, {"B", Qt::blue, {0.2, 0.4, 0.6}}});
        QCOMPARE(chart.legend()->chips().size(), 2);
        QCOMPARE(chart.legend()->chips()[0]->label(), QStringLiteral("A"));
    }

    void chipsIsolateAndTheIsolationEndsWithItsSeries()
    {
        RadarChart chart({"x", "y", "z"}, {{"Overall", Qt::gray, {1, 1, 1}}, {"Faith", Qt::red, {0.2, 0.4, 0.6}}});
        chart.resize(400, 340);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        test::tap(chart.legend()->chips()[0]);
        // Isolation is held as the series' label, not its position, which is what lets it outlive
        // a change of data.
        QCOMPARE(chart.isolated(), std::optional<QString>("Overall"));
        QCOMPARE(chart.visibleSeries().size(), 1);
        QCOMPARE(chart.legend()->chips()[0]->look(), LegendChipLook::selected);
        QCOMPARE(chart.legend()->chips()[1]->look(), LegendChipLook::dimmed);

        // New series that still carry the label keep the isolation.
        chart.setData({"x", "y", "z"}, {{"Overall", Qt::gray, {1, 1, 1}}, {"Grace", Qt::blue, {0.1, 0.1, 0.1}}});
        QCOMPARE(chart.isolated(), std::optional<QString>("Overall"));
        // Series without it show all again, no chip marked.
        chart.setData({"x", "y"}, {{"Faith", Qt::red, {0.5, 1}}, {"Grace", Qt::blue, {1, 0.5}}});
        QVERIFY(!chart.isolated());
        QCOMPARE(chart.visibleSeries().size(), 2);
        for (const LegendChip *chip : chart.legend()->chips())
            QCOMPARE(chip->look(), LegendChipLook::plain);

        // Tapping the isolated chip again shows all.
        QTRY_VERIFY_WITH_TIMEOUT(test::isShown(chart.legend()->chips()[1]), 15000);
        // The chips are fetched anew for each tap instead of being kept in a pointer, so the test
        // does not depend on a chip object outliving setData or an earlier tap.
        test::tap(chart.legend()->chips()[1]);
        QCOMPARE(chart.isolated(), std::optional<QString>("Grace"));
        QTRY_VERIFY_WITH_TIMEOUT(test::isShown(chart.legend()->chips()[1]), 15000);
        test::tap(chart.legend()->chips()[1]);
        QVERIFY(!chart.isolated());
    }
};

LECTORIO_TEST(RadarChartTest)

#include "radar_chart_test.moc"
