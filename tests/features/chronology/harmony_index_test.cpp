/*
 * Checks how HarmonyIndex loads its table of parallel passages and answers alsoToldIn(). A
 * pericope's exact range forms a key, the key finds an entry, and the entry's targets are looked
 * up in a chronology, so an answer needs both indexes loaded. Bad input does not make the loading
 * task fail: it leaves the index unloaded and its answers empty. ChronologyAssets supplies the
 * JSON and counts reads, which shows when a load is shared, repeated or skipped.
 */
#include "chronology_fixtures.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/application/harmony_index.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The era runs from 5 BC to AD 95, as negative years are AD.
const QByteArray kGospelEras = erasAsset({{.id = 6, .from = 5, .to = -95}});

// Three pericopes start at Matthew 3:13. One ends at verse 16 and two share the range to verse 17,
// with mark and luke listed between them, so both the match and the order of results can be
// checked. The first one of matthew is the shorter.
std::unique_ptr<ChronologyIndex> gospelChronology()
{
    return loadedChronology(
        kGospelEras,
        pericopesAsset({pericopeJson({.book = "matthew", .startChapter = 3, .startVerse = 13, .endChapter = 3,
                                      .endVerse = 16, .low = -26, .title = "shorter"}),
                        pericopeJson({.book = "matthew", .startChapter = 3, .startVerse = 13, .endChapter = 3,
                                      .endVerse = 17, .low = -26, .title = "matthew one"}),
                        pericopeJson({.book = "mark", .startChapter = 1, .startVerse = 9, .endChapter = 1,
                                      .endVerse = 11, .low = -26, .title = "mark"}),
                        pericopeJson({.book = "luke", .startChapter = 3, .startVerse = 21, .endChapter = 3,
                                      .endVerse = 22, .low = -26, .title = "luke"}),
                        pericopeJson({.book = "matthew", .startChapter = 3, .startVerse = 13, .endChapter = 3,
                                      .endVerse = 17, .low = -26, .title = "matthew two"})}));
}

QStringList titlesOfParallels(const QList<Pericope> &pericopes)
{
    QStringList titles;
    for (const Pericope &p : pericopes)
        titles << p.title;
    return titles;
}

// The entries go in as raw text, joined by commas by the caller, so tests can also pass broken
// ones.
QByteArray harmonyWith(const QByteArray &entries) { return R"({"source": "test", "entries": [)" + entries + "]}"; }

} // namespace

class HarmonyIndexTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both ends are part of the key, with the chapter repeated even when it is the same. Ranges
    // that share just their first verse therefore stay apart.
    void keyOfAPericope()
    {
        QCOMPARE(HarmonyIndex::keyOf(pericopeOf({.book = "mark", .startChapter = 1, .startVerse = 9, .endChapter = 1,
                                                 .endVerse = 11})),
                 QStringLiteral("mark 1:9-1:11"));
    }

    void parallelsMatchTheExactRange()
    {
        ChronologyAssets assets;
        assets.set(HarmonyIndex::kAsset,
                   harmonyWith(R"({"book": "mark", "start": [1, 9], "end": [1, 11], "also": [
                       {"book": "matthew", "start": [3, 13], "end": [3, 17]},
                       {"book": "john", "start": [1, 29], "end": [1, 34]},
                       {"book": "luke", "start": [3, 21], "end": [3, 22]}]})"));
        HarmonyIndex harmony(assets.reader());
        runToEnd(harmony.ensureLoaded());
        QVERIFY(harmony.isLoaded());
        const auto chronology = gospelChronology();
        const Pericope mark = chronology->forBook(QStringLiteral("mark")).first();
        // 3:13–3:16 is not 3:13–3:17; two pericopes of the range both count; a target of no pericope adds nothing.
        QCOMPARE(titlesOfParallels(harmony.alsoToldIn(mark, *chronology)),
                 QStringList({"matthew one", "matthew two", "luke"}));
        // Entries work one way: mark names luke, but luke has no entry of its own and so gets no
        // answer back.
        QVERIFY(harmony.alsoToldIn(chronology->forBook(QStringLiteral("luke")).first(), *chronology).isEmpty());

        // Before the chronology has loaded every answer is empty.
        ChronologyIndex unloaded(ChronologyAssets().reader());
        QVERIFY(harmony.alsoToldIn(mark, unloaded).isEmpty());
    }

    // The first entry has no "also", the second an empty one, and the third has four targets that
    // are each malformed: a number as book, a start with one item, a start given as text, and a
    // plain string. Such targets are dropped, and an entry left with none is dropped too.
    void entriesWithoutValidTargetsAreLeftOut()
    {
        ChronologyAssets assets;
        assets.set(HarmonyIndex::kAsset, harmonyWith(R"(
            {"book": "mark", "start": [1, 9], "end": [1, 11]},
            {"book": "luke", "start": [3, 21], "end": [3, 22], "also": []},
            {"book": "matthew", "start": [3, 13], "end": [3, 17], "also": [
                {"book": 5, "start": [1, 9], "end": [1, 11]}, {"book": "mark", "start": [1], "end": [1, 11]},
                {"book": "mark", "start": "1:9", "end": [1, 11]}, "not an object"]})"));
        HarmonyIndex harmony(assets.reader());
        runToEnd(harmony.ensureLoaded());
        // With no entry left the index does not count as loaded, even though the JSON itself was
        // readable.
        QVERIFY(!harmony.isLoaded());
        const auto chronology = gospelChronology();
        for (const QString &book : chronology->books())
            QVERIFY(harmony.alsoToldIn(chronology->forBook(book).first(), *chronology).isEmpty());
    }

    // Entry keys and targets treat 1.0 differently. In an entry's own start it gives a key that no
    // pericope has, so mark finds nothing, yet the entry is kept and the index loads. In a target,
    // [1.0, 9.7] becomes 1:9, which matches mark 1:9-1:11.
    void aRealNumberNeverMatchesAChapter()
    {
        ChronologyAssets assets;
        assets.set(HarmonyIndex::kAsset, harmonyWith(R"(
            {"book": "mark", "start": [1.0, 9], "end": [1, 11], "also": [{"book": "luke", "start": [3, 21], "end": [3, 22]}]},
            {"book": "luke", "start": [3, 21], "end": [3, 22], "also": [{"book": "mark", "start": [1.0, 9.7], "end": [1, 11]}]})"));
        HarmonyIndex harmony(assets.reader());
        runToEnd(harmony.ensureLoaded());
        QVERIFY(harmony.isLoaded());
        const auto chronology = gospelChronology();
        QVERIFY(harmony.alsoToldIn(chronology->forBook(QStringLiteral("mark")).first(), *chronology).isEmpty());
        // A target's numbers are cut to integers.
        QCOMPARE(titlesOfParallels(harmony.alsoToldIn(chronology->forBook(QStringLiteral("luke")).first(), *chronology)),
                 QStringList({"mark"}));
    }

    // The second entry has no "start". The luke entry before it is fine, but it is not kept
    // either: a load takes the whole table or nothing.
    void aBadEntryFailsTheWholeLoadAndTheNextLoadReadsAgain()
    {
        ChronologyAssets assets;
        const QByteArray valid = R"({"book": "luke", "start": [3, 21], "end": [3, 22], "also": [{"book": "mark", "start": [1, 9], "end": [1, 11]}]})";
        assets.set(HarmonyIndex::kAsset,
                   harmonyWith(valid + R"(, {"book": "mark", "end": [1, 11], "also": [{"book": "luke", "start": [3, 21], "end": [3, 22]}]})"));
        HarmonyIndex harmony(assets.reader());
        runToEnd(harmony.ensureLoaded());
        QVERIFY(!harmony.isLoaded());
        const auto chronology = gospelChronology();
        const Pericope luke = chronology->forBook(QStringLiteral("luke")).first();
        QVERIFY(harmony.alsoToldIn(luke, *chronology).isEmpty());
        // One read so far. A failed load is not remembered as done, so the next ensureLoaded()
        // reads the asset again and finds the corrected text.
        QCOMPARE(assets.readsOf(HarmonyIndex::kAsset), 1);

        assets.set(HarmonyIndex::kAsset, harmonyWith(valid));
        runToEnd(harmony.ensureLoaded());
        QCOMPARE(assets.readsOf(HarmonyIndex::kAsset), 2);
        QVERIFY(harmony.isLoaded());
        QCOMPARE(titlesOfParallels(harmony.alsoToldIn(luke, *chronology)), QStringList({"mark"}));
        // After a success the call returns without reading, so the count stays at 2.
        runToEnd(harmony.ensureLoaded());
        QCOMPARE(assets.readsOf(HarmonyIndex::kAsset), 2);
    }

    // The first rows break the outer structure and the last two a single entry. The literals are
    // wrapped in QByteArray because a bare string literal is stored in a row as QString and would
    // not match the column's type.
    void malformedAssetsLeaveTheIndexEmpty_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not json") << QByteArray("{");
        QTest::newRow("not an object") << QByteArray("[]");
        QTest::newRow("source not text") << QByteArray(R"({"source": 3, "entries": []})");
        QTest::newRow("entries not a list") << QByteArray(R"({"entries": {}})");
        QTest::newRow("also not a list") << harmonyWith(R"({"book": "mark", "start": [1, 9], "end": [1, 11], "also": {}})");
        QTest::newRow("target verse not a number")
            << harmonyWith(R"({"book": "mark", "start": [1, 9], "end": [1, 11], "also": [{"book": "luke", "start": [3, "21"], "end": [3, 22]}]})");
    }
    void malformedAssetsLeaveTheIndexEmpty()
    {
        QFETCH(QByteArray, text);
        ChronologyAssets assets;
        assets.set(HarmonyIndex::kAsset, text);
        HarmonyIndex harmony(assets.reader());
        // An empty text means that the task ended without a failure. Callers have to ask
        // isLoaded() to learn whether there is a table.
        QCOMPARE(failureTextOf(harmony.ensureLoaded()), QString());
        QVERIFY(!harmony.isLoaded());
        // The loading mark must be cleared on the failing path as well, or later calls would wait
        // for a load that has already ended.
        QVERIFY(!harmony.isLoading());
    }

    // No text is set for the asset, because just the number of reads matters.
    void concurrentLoadsShareOneRead()
    {
        ChronologyAssets assets;
        HarmonyIndex harmony(assets.reader());
        QCoro::Task<> first = harmony.ensureLoaded();
        // The load is under way as soon as ensureLoaded() is called, before anything waits for it.
        // That is what lets the second call join it.
        QVERIFY(harmony.isLoading());
        QCoro::Task<> second = harmony.ensureLoaded();
        // A task can be moved but not copied. Both are run to the end, so the second caller is
        // shown to finish too, not just the one that started the read.
        runToEnd(std::move(first));
        runToEnd(std::move(second));
        QCOMPARE(assets.readsOf(HarmonyIndex::kAsset), 1);
        QVERIFY(!harmony.isLoading());
    }
};

LECTORIO_TEST(HarmonyIndexTest)
#include "harmony_index_test.moc"
