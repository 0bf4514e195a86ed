/*
 * Checks the two chronology charts from the arithmetic up: first the scales that turn years into
 * pixels, then the layouts built on them, then the cards that hold the charts. Patriarch years
 * count upwards from 1, while the kings' years are BC and fall from left to right. The early cases
 * use hand-made lives and reigns; the last one shows both cards over the application's own data
 * and saves a picture.
 */
#include "support/booted_window.h"
#include "chronology_fixtures.h"

#include "features/chronology/application/chronology_chart_scales.h"
#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/patriarch_index.h"
#include "features/chronology/presentation/widgets/chronology_chart_cards.h"
#include "features/chronology/presentation/widgets/patriarch_chart.h"
#include "features/chronology/presentation/widgets/synchronism_chart.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QTest>
#include <QHBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Covers both kingdoms, the prophets and one lane the chart doesn't know. The years run from 931
// to 586, and "Nobody" lies inside that range, so it doesn't widen the bounds.
const QByteArray kKingsAsset = R"({"source": "Test reckoning.", "figures": [
    {"name": "Rehoboam", "lane": "judah", "from": 931, "to": 913},
    {"name": "Jeroboam", "lane": "israel", "from": 931, "to": 910},
    {"name": "Zedekiah", "lane": "judah", "from": 597, "to": 586},
    {"name": "Elijah", "lane": "prophets", "from": 870, "to": 850},
    {"name": "Nobody", "lane": "elsewhere", "from": 700, "to": 690}], "turningPoints": []})";

std::unique_ptr<FigureIndex> kingsIndex()
{
    ChronologyAssets assets;
    assets.set(FigureIndex::kAsset, kKingsAsset);
    auto index = std::make_unique<FigureIndex>(assets.reader());
    // Run to its end here, because `assets` is gone once the function returns.
    runToEnd(index->ensureLoaded());
    return index;
}

// `lived` is left unset by default, which makes patriarchAge work from the two years.
Patriarch lifeOf(int born, int died, std::optional<int> lived = std::nullopt)
{
    Patriarch p;
    p.name = QStringLiteral("Seth");
    p.born = born;
    p.died = died;
    p.lived = lived;
    return p;
}
} // namespace

class ChronologyChartsTest : public QObject {
    Q_OBJECT

private slots:
    void patriarchAxisTicksStayBelowTheLastYear_data()
    {
        QTest::addColumn<int>("last");
        QTest::newRow("1948") << 1948;
        // 2000 is itself a multiple of 500, yet it must get no tick: ticks stop short of the last
        // year. 1948 gives the same list without meeting that edge.
        QTest::newRow("2000") << 2000;
    }
    void patriarchAxisTicksStayBelowTheLastYear()
    {
        QFETCH(int, last);
        QCOMPARE(PatriarchScale(last, 400).ticks(), (QList<int>{1, 500, 1000, 1500}));
    }

    void patriarchScaleAndBars()
    {
        const PatriarchScale scale(2006, 400);
        // The axis starts at year 1, not 0, so the span is 2006 - 1 = 2005.
        QCOMPARE(scale.span(), 2005.0);
        QCOMPARE(scale.x(1), 0.0);
        QCOMPARE(scale.x(2006), 400.0);
        // A year past the end is held at the right edge instead of running out of the chart.
        QCOMPARE(scale.x(3000), 400.0);
        // 1 - 1 would give 0; the span is held at 1 so that it can be divided by.
        QCOMPARE(PatriarchScale(1, 400).span(), 1.0);
        // Without `lived` the age is 930 - 130 = 800. A given `lived` wins over that difference,
        // as the next check shows.
        QCOMPARE(patriarchAge(lifeOf(130, 930)), 800);
        QCOMPARE(patriarchAge(lifeOf(130, 930, 930)), 930);
        // A life shorter than a pixel is still drawn 3 px wide.
        QCOMPARE(scale.solidSpan(lifeOf(100, 101)).second, 3.0);
        // A life ending at the right edge puts its age to the left.
        const Patriarch late = lifeOf(1900, 2006);
        // Year 1900 sits at about 379 of 400 px and the bar reaches the edge, so a label 20 px
        // wide has no room after it.
        QVERIFY(scale.ageLeft(late, 20) < scale.x(1900));
        Patriarch abram = lifeOf(70, 245);
        // A second possible birth year: the outer span begins at the earlier one, 70, and the
        // solid bar further right.
        abram.bornTo = 130;
        QVERIFY(scale.outerSpan(abram).first < scale.solidSpan(abram).first);
        // diedTo is unset, so the tooltip gives the year of death twice. One uncertain end is
        // enough to bring in the "or" wording for both.
        QVERIFY(patriarchTooltip(abram).contains(QStringLiteral(" · born 70 or 130, died 245 or 245")));
    }

    void synchronismScale()
    {
        // 931 - 586 = 345 years over 345 px makes one year one pixel: 597 lies at 334, and its 11
        // years end exactly at 345.
        const SynchronismScale scale(931, 586, 345);
        QCOMPARE(scale.span(), 345.0);
        QCOMPARE(scale.bar(931, 913).first, 0.0);
        const auto [left, width] = scale.bar(597, 586);
        QCOMPARE(left + width, 345.0);
        // A reign that begins and ends in one year would have no width, so it is widened to 3 px.
        QCOMPARE(scale.bar(700, 700).second, 3.0);
        QCOMPARE(scale.ticks(), (QList<int>{900, 800, 700, 600}));
        // Every figure in one year: the span is taken as 1, never 0.
        const SynchronismScale single(700, 700, 345);
        QCOMPARE(single.span(), 1.0);
        QCOMPARE(single.x(700), 0.0);
        // Only the number of figures is passed in. The years are fixed wording, which is why the
        // card below says 930 although its data begins in 931.
        QCOMPARE(synchronismNote(5), QStringLiteral("930–586 BC · 5 reigns and ministries"));
    }

    void synchronismChartDrawsProphetsAsOutlines()
    {
        auto index = kingsIndex();
        SynchronismChart chart(*index);
        const SynchronismChart::Layout layout = chart.layoutFor(600);
        QCOMPARE(layout.bars.size(), 4); // the figure of no lane is left out
        for (const SynchronismChart::Bar &bar : layout.bars)
            QCOMPARE(bar.hollow, bar.figure.lane == QLatin1String("prophets"));
        // The first bar starts in 931, the earliest year, and so at the left edge of the plot,
        // just past the name column and its gap.
        QCOMPARE(layout.bars.first().rect.left(), kChartNameColumn + kChartNameGap);
        QCOMPARE(layout.axis.first().first, 900);
        // The label for 900 is expected at that same left edge, though the year itself comes after
        // 931.
        QCOMPARE(layout.axis.first().second, kChartNameColumn + kChartNameGap);
        QCOMPARE(layout.axis.last().first, 600);
        // At 125 px there is too little width for a chart, and a height of 0 says so.
        QCOMPARE(chart.layoutFor(125).height, 0.0);
    }

    void narrowCardKeepsItsTitleWithoutAChart()
    {
        auto index = kingsIndex();
        SynchronismCard card(*index);
        // The inner card isn't there right after construction, so the event loop has to run before
        // it can be read.
        QTRY_VERIFY(card.card());
        QCOMPARE(card.card()->title(), QStringLiteral("Kings & Prophets"));
        QCOMPARE(card.card()->scopeLabel(), QStringLiteral("930–586 BC · 5 reigns and ministries"));
        auto *chart = card.findChild<SynchronismChart *>();
        QVERIFY(chart);
        // The chart widget still exists in a narrow card; it only asks for no height, and the
        // title and scope label stay.
        QCOMPARE(chart->heightForWidth(125), 0);
        QVERIFY(SynchronismCard::coversBook(QStringLiteral("2-kings")));
        QVERIFY(!SynchronismCard::coversBook(QStringLiteral("genesis")));
        QVERIFY(PatriarchCard::coversBook(QStringLiteral("1-chronicles")));
        QVERIFY(!PatriarchCard::coversBook(QStringLiteral("exodus")));
    }

    void bothCardsOverTheShippedData()
    {
        QWidget page;
        page.resize(800, 1000);
        // Side by side, so that neither card is squeezed below the height its chart asks.
        auto *row = new QHBoxLayout(&page);
        // Both indexes are the application's shared instances. The cards get `page` as parent
        // through the layout and are deleted with it.
        auto *patriarchs = new PatriarchCard(PatriarchIndex::instance());
        auto *kings = new SynchronismCard(FigureIndex::instance());
        row->addWidget(patriarchs, 1, Qt::AlignTop);
        row->addWidget(kings, 1, Qt::AlignTop);
        page.show();
        // Neither index is loaded by the test itself, so it waits until both cards have been
        // built.
        QTRY_VERIFY(patriarchs->card() && kings->card());
        QCOMPARE(patriarchs->card()->title(), QStringLiteral("Adam to Abraham"));
        // The number of lives is left open and the last year is read from the index, so this check
        // doesn't depend on either value in the data.
        QVERIFY(patriarchs->card()->scopeLabel().endsWith(QStringLiteral(" lives · years 1 – %1").arg(PatriarchIndex::instance().last())));
        const PatriarchChart::Layout lives = patriarchs->findChild<PatriarchChart *>()->layoutFor(700);
        // Tests that a position for the flood exists, not where it is.
        QVERIFY(lives.floodX);
        QVERIFY(lives.note);
        QVERIFY(saveSettledShot(page, QStringLiteral("chronology-charts-800x1000.png")));
    }
};

LECTORIO_TEST(ChronologyChartsTest)
#include "chronology_charts_test.moc"
