// A palette paints its page in a box as its gradient from corner to corner,
// the stops spread evenly (a lone stop fills it all), or as its background
// when it has no gradient.

#include "support/test_registry.h"
#include "theme/bible_theme_palette.h"

#include <QLinearGradient>
#include <QTest>

using namespace lectorio;

class PaletteFillTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutAGradientTheBackgroundFills()
    {
        BibleThemePalette palette;
        palette.background = QColor(0x12, 0x34, 0x56);
        // An absent gradient and one that is present but empty have to behave alike; testing only
        // whether the optional is set would lead to a gradient without colours.
        for (const std::optional<QList<QColor>> &gradient : {std::optional<QList<QColor>>(), std::optional(QList<QColor>())}) {
            palette.gradient = gradient;
            const QBrush fill = palette.fill(QRectF(0, 0, 40, 20));
            QCOMPARE(fill.style(), Qt::SolidPattern);
            QCOMPARE(fill.color(), palette.background);
        }
    }

    void theGradientSpreadsItsStopsEvenly_data()
    {
        QTest::addColumn<QList<QColor>>("stops");
        QTest::addColumn<QList<double>>("at");
        QTest::newRow("one stop") << QList<QColor>{Qt::red} << QList<double>{0.0};
        // Stop i of n sits at i / (n - 1), so three stops land on 0, 0.5 and 1. A lone stop would
        // divide by zero there and is expected at 0 instead.
        QTest::newRow("three stops") << QList<QColor>{Qt::red, Qt::green, Qt::blue} << QList<double>{0.0, 0.5, 1.0};
    }
    void theGradientSpreadsItsStopsEvenly()
    {
        QFETCH(QList<QColor>, stops);
        QFETCH(QList<double>, at);
        BibleThemePalette palette;
        palette.gradient = stops;
        // The box starts away from the origin, so a gradient laid from (0, 0) would fail: it has
        // to run from (10, 20) to (50, 50).
        const QRectF box(10, 20, 40, 30);
        const QBrush fill = palette.fill(box);
        QCOMPARE(fill.style(), Qt::LinearGradientPattern);
        // The cast holds because a failed style check above has already returned from the test.
        const auto *gradient = static_cast<const QLinearGradient *>(fill.gradient());
        QCOMPARE(gradient->start(), box.topLeft());
        QCOMPARE(gradient->finalStop(), box.bottomRight());
        const QGradientStops shown = gradient->stops();
        QCOMPARE(shown.size(), stops.size());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i].first, at[i]);
            QCOMPARE(shown[i].second, stops[i]);
        }
    }
};

LECTORIO_TEST(PaletteFillTest)

#include "palette_fill_test.moc"
