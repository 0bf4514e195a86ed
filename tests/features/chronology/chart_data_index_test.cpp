/*
 * Feeds small JSON texts through fake assets into the figure and patriarch indexes and checks what
 * comes out. Together the cases draw a line between input that is skipped, input that gets a
 * default and input that fails the whole load. The read counts kept by ChronologyAssets show when
 * a load is shared and when it is tried again.
 */
#include "chronology_fixtures.h"

#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/patriarch_index.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The text must be set before ensureLoaded reads it. The index is returned whether or not the load
// succeeded, so callers check isLoaded themselves. `assets` comes from the caller, who can then
// ask how often it was read.
template <typename Index> std::unique_ptr<Index> loadedChartIndex(const QByteArray &text, ChronologyAssets &assets)
{
    assets.set(Index::kAsset, text);
    auto index = std::make_unique<Index>(assets.reader());
    runToEnd(index->ensureLoaded());
    return index;
}

} // namespace

class ChartDataIndexTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figuresReadWithTheirDefaults()
    {
        ChronologyAssets assets;
        const auto index = loadedChartIndex<FigureIndex>(R"({"source": "a reckoning", "figures": [
            {"name": "Asa", "lane": "judah", "from": 911, "to": 870},
            {"name": "Ahab", "lane": "israel", "from": 874.9, "to": 853},
            {"name": "Nobody"}, "skipped"],
            "turningPoints": [{"event": "Qarqar", "year": 853.5}, 7]})",
                                                         assets);
        QVERIFY(index->isLoaded());
        QCOMPARE(index->source(), QStringLiteral("a reckoning"));
        // Three of four entries: the bare string is skipped, while "Nobody" is an object with a
        // name and stays.
        QCOMPARE(index->figures().size(), 3);
        const BibleFigure nobody = index->figures().at(2);
        // A missing lane falls back to "judah" and missing years to 0.
        QCOMPARE(nobody.lane, QStringLiteral("judah"));
        QCOMPARE(nobody.from, 0);
        QCOMPARE(nobody.to, 0);
        // Fractions are cut, not rounded: 874.9 gives 874.
        QCOMPARE(index->figures().at(1).from, 874);
        // The bare 7 among the turning points is skipped like the string among the figures.
        QCOMPARE(index->turningPoints().size(), 1);
        QCOMPARE(index->turningPoints().first().year, 853);
        // The earliest first year and the latest last year; "Nobody" spans year 0.
        QCOMPARE(index->bounds(), std::make_pair(911, 0));
    }

    void emptyFiguresLeaveTheDefaultBoundsAndNoLoad()
    {
        ChronologyAssets assets;
        const auto index = loadedChartIndex<FigureIndex>(R"({"source": "x", "figures": []})", assets);
        // An empty list counts as not loaded even though the JSON is valid. The bounds then stay
        // at their fallback of 930 to 586.
        QVERIFY(!index->isLoaded());
        QCOMPARE(index->bounds(), std::make_pair(930, 586));
        runToEnd(index->ensureLoaded());
        // The first attempt left nothing loaded, so the second ensureLoaded reads the asset again.
        QCOMPARE(assets.readsOf(FigureIndex::kAsset), 2);
    }

    // Four of the five rows hold a usable "Asa", so an empty result shows that one wrong type
    // discards the good entries too. Compare the skipped entries above: a list item that is no
    // object is passed over, but an object with a wrongly typed field fails everything.
    void aWrongTypeFailsTheFigures_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("name a number") << QByteArray(R"({"figures": [{"name": "Asa"}, {"name": 5}]})");
        QTest::newRow("turning point without a year")
            << QByteArray(R"({"figures": [{"name": "Asa"}], "turningPoints": [{"event": "x"}]})");
        QTest::newRow("figures not a list") << QByteArray(R"({"figures": {"name": "Asa"}})");
        QTest::newRow("source not text") << QByteArray(R"({"source": [], "figures": [{"name": "Asa"}]})");
        QTest::newRow("not json") << QByteArray("figures");
    }
    void aWrongTypeFailsTheFigures()
    {
        QFETCH(QByteArray, text);
        ChronologyAssets assets;
        const auto index = loadedChartIndex<FigureIndex>(text, assets);
        QVERIFY(!index->isLoaded());
        // A failed load leaves no partial data: figures, turning points and source are all empty.
        QVERIFY(index->figures().isEmpty());
        QVERIFY(index->turningPoints().isEmpty());
        QVERIFY(index->source().isEmpty());
    }

    void patriarchsAndTheirLastYear()
    {
        ChronologyAssets assets;
        const auto index = loadedChartIndex<PatriarchIndex>(R"({"source": "Genesis 5 and 11", "figures": [
            {"name": "Adam", "born": 1, "died": 930, "lived": 930, "ref": "Genesis 5:5"},
            {"name": "Seth", "born": 130, "died": 912},
            {"name": "Abram", "lane": "genesis11", "born": 1948, "bornTo": 2008, "died": 2006, "diedTo": 2066},
            {"name": "Nobody"}],
            "marks": {"flood": 1656.9, "babel": "1757", "dispersion": [1757]}})",
                                                            assets);
        QVERIFY(index->isLoaded());
        QCOMPARE(index->source(), QStringLiteral("Genesis 5 and 11"));
        // Comes from Abram's later possible death, diedTo 2066, and not from his `died` of 2006.
        QCOMPARE(index->last(), 2066);
        const QList<Patriarch> figures = index->figures();
        QCOMPARE(figures.size(), 4);
        QCOMPARE(figures[0].lived, 930);
        QCOMPARE(figures[2].bornTo, 2008);
        // Without years a patriarch gets 1 for both birth and death, the first year of this count,
        // where a figure gets 0. The optional years stay unset.
        QCOMPARE(figures[3].born, 1);
        QCOMPARE(figures[3].died, 1);
        QCOMPARE(figures[3].lane, QStringLiteral("genesis5"));
        QCOMPARE(figures[3].diedTo, std::nullopt);
        // A mark is cut like a year, 1656.9 to 1656. A mark given as text or as a list reads as
        // absent, yet doesn't fail the load as a wrong name would.
        QCOMPARE(index->mark(QStringLiteral("flood")), 1656);
        QCOMPARE(index->mark(QStringLiteral("babel")), std::nullopt);
        QCOMPARE(index->mark(QStringLiteral("dispersion")), std::nullopt);
    }

    void aPatriarchNamedByANumberFailsTheLoad()
    {
        ChronologyAssets assets;
        const auto index = loadedChartIndex<PatriarchIndex>(
            R"({"figures": [{"name": "Adam", "died": 930}, {"name": 2}], "marks": {"flood": 1656}})", assets);
        QVERIFY(!index->isLoaded());
        QVERIFY(index->figures().isEmpty());
        // The flood mark is valid in itself but goes with the failed load, and last() returns 1
        // instead of Adam's 930.
        QCOMPARE(index->mark(QStringLiteral("flood")), std::nullopt);
        QCOMPARE(index->last(), 1);
    }

    void chartLoadsAreSharedAndNeverFail()
    {
        ChronologyAssets assets;
        FigureIndex figures(assets.reader());
        PatriarchIndex patriarchs(assets.reader());
        // All three loads are started before one is awaited. The second call on `figures` has to
        // join the first, which is why one read is expected for two tasks.
        QCoro::Task<> a = figures.ensureLoaded();
        QCoro::Task<> b = figures.ensureLoaded();
        QCoro::Task<> c = patriarchs.ensureLoaded();
        // Already true here, before the event loop has run: a load is marked as begun within the
        // call.
        QVERIFY(figures.isLoading());
        QVERIFY(patriarchs.isLoading());
        // No text was set for either asset, so nothing loads, but the tasks still end without an
        // exception. Callers can await ensureLoaded without handling failure and look at isLoaded
        // afterwards.
        QCOMPARE(failureTextOf(std::move(a)), QString());
        QCOMPARE(failureTextOf(std::move(b)), QString());
        QCOMPARE(failureTextOf(std::move(c)), QString());
        QCOMPARE(assets.readsOf(FigureIndex::kAsset), 1);
        QCOMPARE(assets.readsOf(PatriarchIndex::kAsset), 1);
        QVERIFY(!figures.isLoaded());
    }
};

LECTORIO_TEST(ChartDataIndexTest)
#include "chart_data_index_test.moc"
