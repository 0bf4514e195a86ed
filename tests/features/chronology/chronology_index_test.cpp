/*
 * Checks ChronologyIndex from loading to lookup, together with the ChronologyRailWindow functions
 * that read from it. The tests write JSON assets, load them through the in-memory reader and
 * compare what the index answers by book, verse, era and rail fraction. The loading tests build
 * the index themselves and keep the assets, because they count reads or replace a text between two
 * loads. The others take a ready index from loadedChronology.
 */
#include "chronology_fixtures.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/application/chronology_rail_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The shares 3 and 10 set the widths on the rail: 13 units without counts. As soon as a pericope
// carries a count, a leading segment of 7 units joins them and the total is 20, so the eras cover
// 0.35 to 0.5 and 0.5 to 1. Several expected fractions below rest on these numbers.
const QByteArray kTwoEras = erasAsset({{.id = 1, .from = 2000, .to = 1500, .textShare = 3},
                                       {.id = 2, .from = 1500, .to = 1000, .textShare = 10}});

QStringList titlesOf(const QList<Pericope> &pericopes)
{
    QStringList titles;
    for (const Pericope &p : pericopes)
        titles << p.title;
    return titles;
}

QCoro::Task<> loadTwice(ChronologyIndex *index)
{
    // Both loads are started before either is awaited. The fixture's reader suspends for a turn,
    // so the second call arrives while the first is still reading; awaiting the first before
    // starting the second would no longer test the overlap.
    QCoro::Task<> first = index->ensureLoaded();
    QCoro::Task<> second = index->ensureLoaded();
    co_await std::move(first);
    co_await std::move(second);
}

} // namespace

class ChronologyIndexTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void concurrentLoadsReadEachAssetOnce()
    {
        ChronologyAssets assets;
        assets.set(ChronologyIndex::kErasAsset, kTwoEras);
        assets.set(ChronologyIndex::kPericopesAsset, pericopesAsset({pericopeJson({.low = 1800})}));
        ChronologyIndex index(assets.reader());
        QVERIFY(!index.isLoaded());
        QVERIFY(!index.isLoading());
        runToEnd(loadTwice(&index));
        QVERIFY(index.isLoaded());
        QVERIFY(!index.isLoading());
        QCOMPARE(assets.readsOf(ChronologyIndex::kErasAsset), 1);
        QCOMPARE(assets.readsOf(ChronologyIndex::kPericopesAsset), 1);
        // A call after a finished load must return without reading again, so the count stays at 1.
        runToEnd(index.ensureLoaded());
        QCOMPARE(assets.readsOf(ChronologyIndex::kErasAsset), 1);
    }

    void erasComeOutSortedById()
    {
        // The ids are given out of order and the eras share the same default years, so only the id
        // can decide the order.
        const auto index = loadedChronology(erasAsset({{.id = 3}, {.id = 1}, {.id = 2}}),
                                            pericopesAsset({pericopeJson({.low = 1800})}));
        QList<int> ids;
        for (const BibleEra &era : index->eras())
            ids << era.id;
        QCOMPARE(ids, QList<int>({1, 2, 3}));
        QCOMPARE(index->eraById(2)->name, QStringLiteral("Era 2"));
        QCOMPARE(index->eraById(9), std::nullopt);
    }

    void withoutErasTheIndexLoadsAgainWithoutDuplicates()
    {
        ChronologyAssets assets;
        // An eras asset without an "eras" key is not an error: the load ends normally, but the
        // index stays unloaded and a later call may try again.
        assets.set(ChronologyIndex::kErasAsset, "{}");
        assets.set(ChronologyIndex::kPericopesAsset,
                   pericopesAsset({pericopeJson({.title = "a"}), pericopeJson({.book = "exodus", .title = "b"})}));
        ChronologyIndex index(assets.reader());
        runToEnd(index.ensureLoaded());
        QVERIFY(!index.isLoaded());
        QVERIFY(index.eras().isEmpty());

        assets.set(ChronologyIndex::kErasAsset, kTwoEras);
        runToEnd(index.ensureLoaded());
        QVERIFY(index.isLoaded());
        // The second load reads both assets again, not just the one that was lacking. The
        // pericopes were read twice, so the checks on books and titles show that the first pass
        // left nothing behind to be doubled.
        QCOMPARE(assets.readsOf(ChronologyIndex::kErasAsset), 2);
        QCOMPARE(assets.readsOf(ChronologyIndex::kPericopesAsset), 2);
        QCOMPARE(index.books(), QStringList({"genesis", "exodus"}));
        QCOMPARE(titlesOf(index.forBook(QStringLiteral("genesis"))), QStringList({"a"}));
        QCOMPARE(index.eras().size(), 2);
    }

    void aFailedLoadReachesTheCallerAndLeavesNothing()
    {
        ChronologyAssets assets;
        assets.set(ChronologyIndex::kErasAsset, kTwoEras);
        // "pericopes" is an object here where a list is expected, which fails the load. The eras
        // text is valid, yet the eras must stay empty too: a load takes effect as a whole or not
        // at all.
        assets.set(ChronologyIndex::kPericopesAsset, R"({"pericopes": {"book": "genesis"}})");
        ChronologyIndex index(assets.reader());
        QVERIFY(!failureTextOf(index.ensureLoaded()).isEmpty());
        QVERIFY(!index.isLoaded());
        QVERIFY(!index.isLoading());
        QVERIFY(index.eras().isEmpty());

        // A chapter that is not a number fails the whole load, not just its pericope.
        assets.set(ChronologyIndex::kPericopesAsset,
                   R"({"pericopes": [{"book": "genesis", "start": [1, 1], "end": [1, 2]},
                                     {"book": "genesis", "start": ["one", 1], "end": [1, 2]}]})");
        // The message names the field at fault. The first pericope in this text is well formed,
        // but it must not appear in books() either.
        QVERIFY(failureTextOf(index.ensureLoaded()).contains(QStringLiteral("start")));
        QVERIFY(index.books().isEmpty());

        // A failure is not remembered: with a good text the same index loads, and an empty failure
        // text means that nothing was thrown.
        assets.set(ChronologyIndex::kPericopesAsset, pericopesAsset({pericopeJson({})}));
        QCOMPARE(failureTextOf(index.ensureLoaded()), QString());
        QVERIFY(index.isLoaded());
    }

    void pericopesThatDoNotReadAreSkipped()
    {
        // An empty book, a start with one number and an entry that is no object each drop only
        // themselves. This is the milder counterpart of a chapter that is not a number, which ends
        // the whole load.
        const auto index = loadedChronology(
            kTwoEras, R"({"pericopes": [{"book": "", "start": [1, 1], "end": [1, 2], "title": "empty book"},
                                        {"book": "genesis", "start": [1], "end": [1, 2], "title": "short start"},
                                        "not an object",
                                        {"book": "genesis", "start": [1, 3], "end": [1, 5], "title": "kept"}]})");
        QVERIFY(index->isLoaded());
        QCOMPARE(index->books(), QStringList({"genesis"}));
        QCOMPARE(titlesOf(index->forBook(QStringLiteral("genesis"))), QStringList({"kept"}));
        QVERIFY(index->forBook(QStringLiteral("exodus")).isEmpty());
    }

    void booksKeepTheirFileOrder()
    {
        const auto index = loadedChronology(
            kTwoEras, pericopesAsset({pericopeJson({.book = "mark", .title = "m1"}), pericopeJson({.book = "exodus"}),
                                      pericopeJson({.book = "mark", .startChapter = 2, .title = "m2"}),
                                      pericopeJson({.book = "acts"})}));
        // A book takes its place at its first pericope. The second "mark" entry comes after
        // "exodus" but joins the existing book instead of adding another.
        QCOMPARE(index->books(), QStringList({"mark", "exodus", "acts"}));
        QCOMPARE(titlesOf(index->forBook(QStringLiteral("mark"))), QStringList({"m1", "m2"}));
    }

    void forVerse_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("title");
        // The pericopes are "one" 1:1 to 2:3, "two" 3:1 to 3:5 and "three" 3:2 to 4:1, with both
        // ends included. Verse 3:2 lies in "two" and "three", and 3:9 lies in "three" although its
        // end verse is 1, because the chapter is compared before the verse. An empty title stands
        // for no match.
        QTest::newRow("first verse") << 1 << 1 << "one";
        QTest::newRow("last verse") << 2 << 3 << "one";
        QTest::newRow("gap") << 2 << 5 << "";
        QTest::newRow("overlap goes to the earlier in the file") << 3 << 2 << "two";
        QTest::newRow("only in the later") << 3 << 9 << "three";
        QTest::newRow("after every pericope") << 9 << 1 << "";
    }
    void forVerse()
    {
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, title);
        const auto index = loadedChronology(
            kTwoEras, pericopesAsset({pericopeJson({.startChapter = 1, .startVerse = 1, .endChapter = 2, .endVerse = 3,
                                                    .title = "one"}),
                                      pericopeJson({.startChapter = 3, .startVerse = 1, .endChapter = 3, .endVerse = 5,
                                                    .title = "two"}),
                                      pericopeJson({.startChapter = 3, .startVerse = 2, .endChapter = 4, .endVerse = 1,
                                                    .title = "three"})}));
        const auto found = index->forVerse(QStringLiteral("genesis"), chapter, verse);
        QCOMPARE(found ? found->title : QString(), title);
    }

    void countSpan()
    {
        const auto withoutCounts = loadedChronology(kTwoEras, pericopesAsset({pericopeJson({.low = 1800})}));
        QCOMPARE(withoutCounts->countSpan(), 0);
        QCOMPARE(withoutCounts->scale().countEnd(), 0.0);

        // "am" may be a pair or a single number. The span is the highest count found, here the end
        // of the first pair, so it does not depend on the order of the entries; the pericope with
        // only "low" adds nothing.
        const auto counted = loadedChronology(
            kTwoEras, R"({"pericopes": [{"book": "genesis", "start": [6, 9], "end": [7, 24], "am": [1656, 1700]},
                                        {"book": "genesis", "start": [5, 1], "end": [5, 32], "am": 1200},
                                        {"book": "genesis", "start": [12, 1], "end": [12, 9], "low": 1800}]})");
        QCOMPARE(counted->countSpan(), 1700);
        QCOMPARE(counted->scale().total(), 20);
    }

    void railLookupsGoThroughTheScaleAndStops()
    {
        // Three of the four pericopes can be placed: one by its count and two by their year. "job"
        // has neither, so it is kept in its book but gets no stop.
        const auto index = loadedChronology(
            kTwoEras, R"({"pericopes": [{"book": "genesis", "start": [1, 1], "end": [1, 31], "am": 1, "confidence": "prehistory", "title": "creation"},
                                        {"book": "genesis", "start": [12, 1], "end": [12, 9], "low": 1750, "title": "call"},
                                        {"book": "exodus", "start": [1, 1], "end": [1, 22], "low": 1200, "title": "egypt"},
                                        {"book": "job", "start": [1, 1], "end": [1, 22], "confidence": "prehistory", "title": "job"}]})");
        QCOMPARE(index->countSpan(), 1);
        // 1750 is half-way through the first era: 7 units of counts plus half of 3 make 8.5 of 20,
        // or 0.425.
        QCOMPARE(*index->railFractionForYear(1750), (7 + 0.5 * 3) / 20);
        QCOMPARE(index->railStops().pericopes().size(), 3);
        const Pericope call = index->forBook(QStringLiteral("genesis")).at(1);
        // A pericope's stop is not simply the fraction of its year, since stops are spread over
        // cells. The lookup is therefore checked there and back with the stop itself.
        const double callStop = *index->railFractionFor(call);
        QCOMPARE(index->pericopeAtRailFraction(callStop)->title, QStringLiteral("call"));
        QCOMPARE(index->railFractionFor(index->forBook(QStringLiteral("job")).first()), std::nullopt);
        QCOMPARE(index->eraAtRailFraction(0.9)->id, 2);
        QVERIFY(index->yearForRailFraction(0.9));
        // Counts exist only on the leading segment, which ends at 0.35. Beyond it a fraction has a
        // year and no count, and at 0.0 the count starts from 1, not 0.
        QCOMPARE(index->countForRailFraction(0.9), std::nullopt);
        QCOMPARE(index->countForRailFraction(0.0), 1.0);
    }

    void lookupsBeforeALoadAreEmpty()
    {
        ChronologyAssets assets;
        ChronologyIndex index(assets.reader());
        QVERIFY(index.eras().isEmpty());
        QVERIFY(index.books().isEmpty());
        QCOMPARE(index.forVerse(QStringLiteral("mark"), 9, 1), std::nullopt);
        QCOMPARE(index.countSpan(), 0);
        QCOMPARE(index.pericopeAtRailFraction(0.5), std::nullopt);
        QCOMPARE(index.eraAtRailFraction(0.5), std::nullopt);
        QVERIFY(ChronologyRailWindow::pericopesInRailRange(index, 0, 1).isEmpty());
        QVERIFY(ChronologyRailWindow::eraSegmentsIn(index, 0, 1).isEmpty());
        // Lookups must not start a load by themselves, so no read has been counted.
        QCOMPARE(assets.readsOf(ChronologyIndex::kErasAsset), 0);
    }

    void pericopeStartsInKeepsTheLaterOfOneVerse()
    {
        const auto index = loadedChronology(
            kTwoEras, pericopesAsset({pericopeJson({.startChapter = 3, .startVerse = 1, .endChapter = 3, .endVerse = 9,
                                                    .title = "earlier"}),
                                      pericopeJson({.startChapter = 3, .startVerse = 10, .endChapter = 4, .endVerse = 2,
                                                    .title = "other"}),
                                      pericopeJson({.startChapter = 3, .startVerse = 1, .endChapter = 3, .endVerse = 5,
                                                    .title = "later"}),
                                      pericopeJson({.startChapter = 4, .startVerse = 3, .endChapter = 4, .endVerse = 9})}));
        // Only the start decides: "other" runs on into chapter 4 but is listed at 3:10, and the
        // pericope starting at 4:3 is left out. For the two that start at 3:1 the later in the
        // file wins, unlike forVerse, which answers the earlier one.
        const QMap<int, Pericope> starts = ChronologyRailWindow::pericopeStartsIn(*index, QStringLiteral("genesis"), 3);
        QCOMPARE(starts.keys(), QList<int>({1, 10}));
        QCOMPARE(starts.value(1).title, QStringLiteral("later"));
        QVERIFY(ChronologyRailWindow::pericopeStartsIn(*index, QStringLiteral("exodus"), 3).isEmpty());
    }

    void railRangeThinsOutToForty()
    {
        QList<QByteArray> entries;
        // The years run from 1400 down to 1004, all different and inside the second era, so rail
        // order equals file order. The temporary title lives until the end of the full expression,
        // long enough for pericopeJson to copy it into the JSON.
        for (int i = 0; i < 100; ++i)
            entries << pericopeJson({.startChapter = i + 1, .endChapter = i + 1, .low = 1400 - i * 4,
                                     .title = QByteArray::number(i).constData()});
        const auto index = loadedChronology(kTwoEras, pericopesAsset(entries));
        const auto window = ChronologyRailWindow::pericopesInRailRange(*index, 0, 1);
        QCOMPARE(window.size(), 40);
        // The 40 kept are spread evenly over the 100: row i is entry i * 100 / 40, rounded down,
        // which gives 0, 2, 5, 7 and so on up to 97. Taking the first 40 would leave the later
        // part of the rail bare.
        for (int i = 0; i < 40; ++i)
            QCOMPARE(window[i].pericope.title, QString::number(i * 5 / 2));
        for (int i = 1; i < 40; ++i)
            QVERIFY(window[i - 1].at < window[i].at);
        // A window without width holds nothing, even though stops lie around it.
        QVERIFY(ChronologyRailWindow::pericopesInRailRange(*index, 0.5, 0.5).isEmpty());
    }

    void railRangeGivesPositionsInsideTheWindow()
    {
        const auto index = loadedChronology(
            kTwoEras, pericopesAsset({pericopeJson({.low = 1750, .title = "a"}), pericopeJson({.low = 1250, .title = "b"})}));
        // Each stop stands at the middle of its cell; a window centred on one holds it at 0.5.
        const auto all = ChronologyRailWindow::pericopesInRailRange(*index, 0, 1);
        QCOMPARE(all.size(), 2);
        // The window is built from the stop's own fraction, not from its year. It is 0.2 wide, so
        // the stop lies 0.1 / 0.2 = 0.5 into it, and "b", far to the right, falls outside.
        const double a = *index->railFractionFor(all[0].pericope);
        const auto window = ChronologyRailWindow::pericopesInRailRange(*index, a - 0.1, a + 0.1);
        QCOMPARE(window.size(), 1);
        QCOMPARE(window[0].pericope.title, QStringLiteral("a"));
        QVERIFY(qAbs(window[0].at - 0.5) < 1e-9);
        QCOMPARE(ChronologyRailWindow::eraSegmentsIn(*index, 0, 1).size(), 2);
    }
};

LECTORIO_TEST(ChronologyIndexTest)
#include "chronology_index_test.moc"
