// The frequency chart's axis steps and labels, x-label thinning, peaks,
// fills, hit tests, smoothing and dashes.

#include "features/insights/presentation/widgets/series_palette.h"
#include "features/insights/presentation/widgets/term_frequency_painter.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

// Feeds small hand-made series to the frequency chart and compares its numbers, texts and paths
// with fixed expectations, not with pixels. Axis steps, labels, tap positions, the peak's index
// and the smoothed curve come from static functions that take plain values. Rules that depend on
// the number of lines or on the measure go through a painter built by chartOf. One test paints
// into an image, but only to show that drawing runs to its end. SeriesPalette is tested last, on
// its dashes and colours.
FrequencySeries chartSeries(QList<double> values)
{
    FrequencySeries series;
    // Labels count from 1, so the value at index 1 stands under label 2, which is why a peak at
    // index 1 reads "ch. 2" below.
    for (int i = 0; i < values.size(); ++i)
        series.labels.push_back(i + 1);
    // The move comes after the loop because the loop still reads the size of values.
    series.values = std::move(values);
    return series;
}

// Each line repeats the values 1, 3, 2, so charts from here differ only in their number of lines
// and their measure.
TermFrequencyPainter chartOf(int lines, bool isRate = false)
{
    QList<FrequencySeries> series;
    for (int i = 0; i < lines; ++i)
        series.push_back(chartSeries({1, 3, 2}));
    return TermFrequencyPainter(series, {QColor(Qt::red)}, {}, QStringLiteral("ch."), isRate);
}

} // namespace

class TermFrequencyPainterTest final : public QObject {
    Q_OBJECT
private slots:
    void axisStepsAreNice_data()
    {
        QTest::addColumn<double>("largest");
        QTest::addColumn<bool>("isRate");
        QTest::addColumn<double>("step");
        // A largest value of 0 still gives a step of 1, since a step of 0 would put all the axis
        // values on one spot.
        QTest::newRow("all zero") << 0.0 << true << 1.0;
        QTest::newRow("all zero count") << 0.0 << false << 1.0;
        // Five steps have to reach the largest value: 5 × 0.5 = 2.5 covers 2.4, and for 7 a step
        // of 2 reaches 10.
        QTest::newRow("2.4 rate") << 2.4 << true << 0.5;
        QTest::newRow("7") << 7.0 << true << 2.0;
        QTest::newRow("3,000") << 3000.0 << true << 600.0;
        QTest::newRow("2,500") << 2500.0 << true << 500.0;
        // Whole counts never step by halves.
        QTest::newRow("count of 2") << 2.0 << false << 1.0;
        QTest::newRow("count of 7") << 7.0 << false << 2.0;
    }
    void axisStepsAreNice()
    {
        QFETCH(double, largest);
        QFETCH(bool, isRate);
        QFETCH(double, step);
        QCOMPARE(TermFrequencyPainter::niceStep(largest, isRate), step);
    }

    void valueLabelsFollowTheMeasure()
    {
        QCOMPARE(TermFrequencyPainter::valueLabels(1, false), (QStringList{"0", "1", "2", "3", "4", "5"}));
        // Rates show one decimal below 10 and none from there on, so the last label is "10" beside
        // "8.0".
        QCOMPARE(TermFrequencyPainter::valueLabels(2, true), (QStringList{"0.0", "2.0", "4.0", "6.0", "8.0", "10"}));
        QCOMPARE(TermFrequencyPainter::valueLabels(0.5, true), (QStringList{"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}));
    }

    void longBooksLabelTheFirstAndEveryFifthChapter()
    {
        QList<int> chapters;
        for (int c = 1; c <= 21; ++c)
            chapters.push_back(c);
        // shownLabels returns positions in the list, not chapter numbers, so they are mapped back
        // before comparing.
        QList<int> shown;
        for (const int i : TermFrequencyPainter::shownLabels(chapters))
            shown.push_back(chapters[i]);
        QCOMPARE(shown, (QList<int>{1, 5, 10, 15, 20}));
        // Thinning starts above twenty chapters: with the 21st removed, all twenty labels are
        // shown.
        chapters.removeLast();
        QCOMPARE(TermFrequencyPainter::shownLabels(chapters).size(), 20);
    }

    void tapsMapToTheNearestPoint()
    {
        QCOMPARE(TermFrequencyPainter::indexAt(0, 100, 400), std::optional<int>());
        // A lone point takes a tap at either end of the chart, at 5 as at 390.
        QCOMPARE(TermFrequencyPainter::indexAt(1, 5, 400), std::optional<int>(0));
        QCOMPARE(TermFrequencyPainter::indexAt(1, 390, 400), std::optional<int>(0));
        QCOMPARE(TermFrequencyPainter::indexAt(5, 0, 400), std::optional<int>(0));
        QCOMPARE(TermFrequencyPainter::indexAt(5, 400, 400), std::optional<int>(4));
        // The middle point of five sits mid-plot and takes the tap there.
        QCOMPARE(TermFrequencyPainter::indexAt(5, TermFrequencyPainter::pointX(2, 5, 400), 400), std::optional<int>(2));
        // A lone point is centred in the plot: 30 + 362 / 2 = 211 for a width of 400.
        QCOMPARE(TermFrequencyPainter::pointX(0, 1, 400), 30 + (400 - 38) / 2.0);
    }

    void peaksAndFillsStandOnlyWithFewLines()
    {
        QVERIFY(chartOf(2).fillsAreas());
        QVERIFY(!chartOf(3).fillsAreas());
        QVERIFY(chartOf(3).marksPeaks());
        QVERIFY(!chartOf(4).marksPeaks());
        QCOMPARE(TermFrequencyPainter::peakOf(chartSeries({0, 0, 0})), std::optional<int>());
        // The value 4 stands at indexes 1 and 3, and the first of equal peaks wins.
        QCOMPARE(TermFrequencyPainter::peakOf(chartSeries({1, 4, 2, 4})), std::optional<int>(1));
        QCOMPARE(chartOf(1).peakLabel(chartSeries({1, 3, 2}), 1), QStringLiteral("ch. 2 · 3×"));
        QCOMPARE(chartOf(1, true).peakLabel(chartSeries({1, 3.456, 2}), 1), QStringLiteral("ch. 2 · 3.46‰"));
    }

    void linesOfAnotherLengthAreSkipped()
    {
        // The middle series has two values where the others have three, and the colour list is
        // empty, so painting must cope with both.
        const TermFrequencyPainter painter({chartSeries({1, 2, 3}), chartSeries({1, 2}), chartSeries({3, 2, 1})}, {},
                                           {}, QStringLiteral("v."), false);
        QCOMPARE(painter.drawnSeries(), (QList<int>{0, 2}));
        QImage image(300, 150, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        painter.paint(canvas, image.size());
    }

    void smoothingPassesThroughEveryPoint()
    {
        QCOMPARE(TermFrequencyPainter::smooth({QPointF(1, 2)}).elementCount(), 1);
        // Two points make a move and one straight line, hence two elements; a cubic segment would
        // add three.
        QCOMPARE(TermFrequencyPainter::smooth({QPointF(0, 0), QPointF(10, 0)}).elementCount(), 2);
        const QPainterPath curve = TermFrequencyPainter::smooth({QPointF(0, 0), QPointF(10, 10), QPointF(20, 0)});
        QCOMPARE(curve.currentPosition(), QPointF(20, 0));
        // Two cubic segments, the first control point 0.22 of the way to the second point.
        QCOMPARE(curve.elementCount(), 7);
        // Element 0 is the move to the start, so element 1 is the first control point: 0.22 × 10 =
        // 2.2 on both axes.
        QCOMPARE(QPointF(curve.elementAt(1)), QPointF(2.2, 2.2));
    }

    void dashesCutTheLine()
    {
        QPainterPath line(QPointF(0, 0));
        line.lineTo(100, 0);
        QCOMPARE(SeriesPalette::dashedPath(line, {}), line);
        const QPainterPath dashed = SeriesPalette::dashedPath(line, {7, 4});
        // Each dash begins with a move of its own, so counting the moves counts the dashes.
        int moves = 0;
        for (int i = 0; i < dashed.elementCount(); ++i)
            moves += dashed.elementAt(i).isMoveTo();
        // 100 / 11 gives nine dashes and a tenth of 1.
        QCOMPARE(moves, 10);
        QCOMPARE(SeriesPalette::colour(0), QColor(0xA3, 0x37, 0x16));
        QCOMPARE(SeriesPalette::colour(8), QColor(0x2F, 0x86, 0xC9));
        QCOMPARE(SeriesPalette::dashes(4), (DashPattern{7, 3, 2, 3}));
    }
};

LECTORIO_TEST(TermFrequencyPainterTest)
#include "term_frequency_painter_test.moc"
