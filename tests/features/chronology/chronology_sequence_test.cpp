/*
 * Checks the order in which ChronologySequence lists an index's pericopes and which of them open
 * an era. Each test builds an index from small JSON assets, asks for the sequence and compares
 * short "book chapter:verse" keys. Episodes before the record come first, dated ones follow from
 * the oldest year down. The last two tests cover timing: an answer given before a successful load
 * is empty and must not be remembered.
 */
#include "chronology_fixtures.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/application/chronology_sequence.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Positive years are BC. These eras meet at 1500, so a pericope of 1400 belongs to the second.
const QByteArray kSequenceEras = erasAsset({{.id = 1, .from = 2000, .to = 1500}, {.id = 2, .from = 1500, .to = 900}});

// Leaves out the end of the range, so two pericopes that start at the same verse would give the
// same key.
QStringList keysOf(const QList<Pericope> &pericopes)
{
    QStringList keys;
    for (const Pericope &p : pericopes)
        keys << QStringLiteral("%1 %2:%3").arg(p.book).arg(p.startChapter).arg(p.startVerse);
    return keys;
}

// None of these has a year, just a count from creation, and job has not even that. Genesis and
// 1-chronicles share the count 130 to 930 to make a tie.
const char *kBeforeTheRecord = R"({"pericopes": [
    {"book": "genesis", "start": [1, 1], "end": [2, 3], "am": 1, "confidence": "prehistory"},
    {"book": "genesis", "start": [5, 1], "end": [5, 32], "am": [130, 930], "confidence": "prehistory"},
    {"book": "genesis", "start": [6, 9], "end": [7, 24], "am": 1656, "confidence": "prehistory"},
    {"book": "job", "start": [1, 1], "end": [2, 13], "confidence": "prehistory"},
    {"book": "1-chronicles", "start": [1, 1], "end": [1, 54], "am": [130, 930], "confidence": "prehistory"}]})";

} // namespace

class ChronologySequenceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Job has no count of its own, yet it lands between the counts 1 and 130 instead of falling to
    // the end. In the tie at 130 genesis goes before 1-chronicles.
    void episodesBeforeTheRecordFollowTheAnchorBooksCount()
    {
        const auto index = loadedChronology(kSequenceEras, kBeforeTheRecord);
        QCOMPARE(keysOf(ChronologySequence::sequence(*index)),
                 QStringList({"genesis 1:1", "job 1:1", "genesis 5:1", "1-chronicles 1:1", "genesis 6:9"}));
        // Nothing here has a year, so firstDated() gives no value rather than the head of the
        // sequence.
        QCOMPARE(ChronologySequence::firstDated(*index), std::nullopt);
    }

    // Exodus 2 runs from 1000 to 900 and still comes after genesis 9 at 960, so a range is not
    // placed by its older year. Acts at -30 is AD 30 and comes last. Exodus owes its first place
    // among the 1200s to the chapter 2 entry at the top of the list, though that entry has another
    // date.
    void datedEpisodesRunFromTheOldestYear()
    {
        const auto index = loadedChronology(
            kSequenceEras,
            pericopesAsset({pericopeJson({.book = "exodus", .startChapter = 2, .low = 1000, .high = 900}),
                            pericopeJson({.book = "genesis", .startChapter = 9, .low = 960}),
                            pericopeJson({.book = "exodus", .startChapter = 1, .startVerse = 5, .low = 1200}),
                            pericopeJson({.book = "genesis", .startChapter = 12, .low = 1200}),
                            pericopeJson({.book = "genesis", .startChapter = 4, .low = 1200}),
                            pericopeJson({.book = "exodus", .startChapter = 1, .startVerse = 2, .low = 1200}),
                            pericopeJson({.book = "acts", .low = -30}),
                            pericopeJson({.book = "job", .low = 1200}),
                            R"({"book": "psalms", "start": [90, 1], "end": [90, 17], "low": 1400, "confidence": "prehistory"})"}));
        // Same year: the book met first in the file (exodus), then chapter, then verse; a
        // "prehistory" pericope with a year stands before the record.
        QCOMPARE(keysOf(ChronologySequence::sequence(*index)),
                 QStringList({"psalms 90:1", "exodus 1:2", "exodus 1:5", "genesis 4:1", "genesis 12:1", "job 1:1",
                              "genesis 9:1", "exodus 2:1", "acts 1:1"}));
        // Psalms leads the sequence and has the year 1400, but as prehistory it does not count as
        // dated, so the answer is the next one.
        QCOMPARE(keysOf({*ChronologySequence::firstDated(*index)}), QStringList({"exodus 1:2"}));
    }

    // The list starts with an era 2 passage on purpose: the openings must come from the sorted
    // sequence, not from the order in the asset. Sorted, the eras read 1, 1, 2, 2, so the first
    // and third open one.
    void opensEraForTheFirstOfEachEra()
    {
        const auto index = loadedChronology(
            kSequenceEras,
            pericopesAsset({pericopeJson({.book = "exodus", .startChapter = 3, .endChapter = 3, .endVerse = 9,
                                          .low = 1400, .era = 2}),
                            pericopeJson({.book = "genesis", .startChapter = 12, .low = 1900, .era = 1}),
                            pericopeJson({.book = "genesis", .startChapter = 15, .low = 1800, .era = 1}),
                            pericopeJson({.book = "exodus", .startChapter = 12, .low = 1300, .era = 2})}));
        const QList<Pericope> sequence = ChronologySequence::sequence(*index);
        QCOMPARE(keysOf(sequence), QStringList({"genesis 12:1", "genesis 15:1", "exodus 3:1", "exodus 12:1"}));
        QList<bool> opens;
        for (const Pericope &p : sequence)
            opens << ChronologySequence::opensEra(*index, p);
        QCOMPARE(opens, QList<bool>({true, false, true, false}));
        // A key holds book, chapter and first verse. The query below ends elsewhere and claims era
        // 5, which the table lacks, and it still matches because its key is exodus|3|1.
        QCOMPARE(ChronologySequence::eraOpenings(*index), QSet<QString>({"genesis|12|1", "exodus|3|1"}));
        // Another range from the same first verse shares the key.
        QVERIFY(ChronologySequence::opensEra(
            *index, pericopeOf({.book = "exodus", .startChapter = 3, .endChapter = 4, .endVerse = 17, .era = 5})));
    }

    // Asked before the index has loaded, the sequence is empty and is not
    // kept: once the index loads, the era pages see the real order.
    void aSequenceAskedBeforeTheLoadIsNotKept()
    {
        ChronologyAssets assets;
        assets.set(ChronologyIndex::kErasAsset, kSequenceEras);
        assets.set(ChronologyIndex::kPericopesAsset, kBeforeTheRecord);
        ChronologyIndex index(assets.reader());
        // Starts at genesis 1:1, the head of the sequence once loaded, so its answer has to change
        // from false to true.
        const Pericope first = pericopeOf({.endChapter = 2, .endVerse = 3});
        // These three calls come before the load on purpose: if one of them stored its empty
        // result, the checks after ensureLoaded() would still see it.
        QVERIFY(ChronologySequence::sequence(index).isEmpty());
        QVERIFY(!ChronologySequence::opensEra(index, first));
        QVERIFY(ChronologySequence::eraOpenings(index).isEmpty());

        runToEnd(index.ensureLoaded());
        QCOMPARE(ChronologySequence::sequence(index).size(), 5);
        QVERIFY(ChronologySequence::opensEra(index, first));
    }

    // Unlike the harmony index, this index reports bad JSON through the task, so the text of the
    // failure is not empty.
    void aFailedLoadKeepsNoSequence()
    {
        ChronologyAssets assets;
        assets.set(ChronologyIndex::kErasAsset, kSequenceEras);
        assets.set(ChronologyIndex::kPericopesAsset, "not json");
        ChronologyIndex index(assets.reader());
        QVERIFY(!failureTextOf(index.ensureLoaded()).isEmpty());
        QVERIFY(ChronologySequence::sequence(index).isEmpty());
        // The index keeps the reader it was built with, and that reader sees text set later, so
        // the same index can load properly on a second try.
        assets.set(ChronologyIndex::kPericopesAsset, kBeforeTheRecord);
        runToEnd(index.ensureLoaded());
        QCOMPARE(ChronologySequence::sequence(index).size(), 5);
    }
};

LECTORIO_TEST(ChronologySequenceTest)
#include "chronology_sequence_test.moc"
