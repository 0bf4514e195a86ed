/*
 * Checks which passages are listed as happening alongside a given one, and how they are ordered,
 * thinned out and grouped under headings. Most tests load an index whose pericopes lie at chosen
 * distances from a subject, build the same subject with pericopeOf, and compare the rows of
 * ChronologyMeanwhile. The tests of meanwhileEntries add a HarmonyIndex, which supplies the
 * parallel passages. Dated years count down as time goes on, so a later event has the smaller
 * number, and years past the turn of the era are negative.
 */
#include "chronology_fixtures.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/application/chronology_meanwhile.h"
#include "features/chronology/application/harmony_index.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The reach is how many years away a passage may lie and still be listed. It comes from the
// subject's era, so each test picks its era by the distance it needs: 15, 100 or 5 years.
const QByteArray kMeanwhileEras = erasAsset({{.id = 1, .from = 1100, .to = 900, .reach = 15},
                                             {.id = 2, .from = 900, .to = 500, .reach = 100},
                                             {.id = 6, .from = 5, .to = -95, .reach = 5}});

QStringList rowTitles(const QList<MeanwhilePassage> &rows)
{
    QStringList titles;
    for (const MeanwhilePassage &row : rows)
        titles << row.pericope.title;
    return titles;
}

// Headings as "# text", rows as their pericope's book.
QStringList entryLines(const QList<MeanwhileEntry> &entries)
{
    QStringList lines;
    // An entry without a heading must carry a row, since the row is read without a check.
    for (const MeanwhileEntry &entry : entries)
        lines << (entry.heading ? QStringLiteral("# ") + *entry.heading : entry.row->pericope.book);
    return lines;
}

// Works as loadedChronology does, with the harmony as the only asset. The text "{}" gives a
// harmony without parallels.
std::unique_ptr<HarmonyIndex> loadedHarmony(const QByteArray &text)
{
    ChronologyAssets assets;
    assets.set(HarmonyIndex::kAsset, text);
    auto harmony = std::make_unique<HarmonyIndex>(assets.reader());
    runToEnd(harmony->ensureLoaded());
    return harmony;
}

// Mark's passage is the entry and the other two are its parallels; the verses match the pericopes
// used in the tests below, so that they can be found in the index.
const QByteArray kBaptismHarmony = R"({"entries": [{"book": "mark", "start": [1, 9], "end": [1, 11], "also": [
    {"book": "matthew", "start": [3, 13], "end": [3, 17]}, {"book": "luke", "start": [3, 21], "end": [3, 22]}]}]})";

// Used both as an entry of the asset and as the subject, so the two always agree in book and
// verses.
const PericopeSpec kMarkBaptism{.book = "mark", .startChapter = 1, .startVerse = 9, .endChapter = 1, .endVerse = 11,
                                .low = -26, .era = 6};

} // namespace

class ChronologyMeanwhileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gapsAreSignedAndNearestBooksComeFirst()
    {
        // The era defaults to 1, so the reach is 15 years around the span 1010 to 970. The gap is
        // measured between the nearest ends: "earlier" ends in 1015, 5 years before 1010, and
        // "later" starts in 960, 10 years after 970. "judges" ends 16 years before and is out,
        // while "job" at exactly 15 is in. The subject's own book and undated pericopes never
        // become rows.
        const PericopeSpec subject{.book = "1-kings", .low = 1010, .high = 970, .title = "subject"};
        const auto index = loadedChronology(
            kMeanwhileEras,
            pericopesAsset({pericopeJson(subject), pericopeJson({.book = "psalms", .low = 960, .high = 950, .title = "later"}),
                            pericopeJson({.book = "ruth", .low = 1030, .high = 1015, .title = "earlier"}),
                            pericopeJson({.book = "proverbs", .low = 975, .high = 960, .title = "overlapping"}),
                            pericopeJson({.book = "1-kings", .startChapter = 2, .low = 990, .title = "own book"}),
                            pericopeJson({.book = "judges", .low = 1040, .high = 1026, .title = "one year too far"}),
                            pericopeJson({.book = "job", .low = 1040, .high = 1025, .title = "at the reach"}),
                            pericopeJson({.book = "esther", .title = "undated"})}));
        const auto rows = ChronologyMeanwhile::concurrentWith(*index, pericopeOf(subject));
        QCOMPARE(rowTitles(rows), QStringList({"overlapping", "earlier", "later", "at the reach"}));
        QList<int> apart;
        for (const MeanwhilePassage &row : rows)
            apart << row.apart;
        // The sign tells the direction, with minus for before the subject and 0 for an overlap.
        // The rows are ordered by the size of the gap alone, so -5 comes before 10.
        QCOMPARE(apart, QList<int>({0, -5, 10, -15}));
        // The canon index is the book's place in the index's own list of books, which follows the
        // file.
        QCOMPARE(rows[0].canonIndex, int(index->books().indexOf(QStringLiteral("proverbs"))));
        // Proverbs has a single pericope here, and that alone does not count as a book dated as a
        // whole.
        QCOMPARE(rows[0].bookChapters, std::nullopt);
    }

    void anUnknownEraReachesFifteenYears()
    {
        // Era 42 is not among the loaded eras, so the reach falls back to 15. Isaiah at 715 is
        // exactly 15 years earlier and stays, while Hosea at 716 is one too far.
        const PericopeSpec subject{.book = "ezra", .low = 700, .era = 42};
        const auto index = loadedChronology(
            kMeanwhileEras, pericopesAsset({pericopeJson(subject), pericopeJson({.book = "isaiah", .low = 715}),
                                            pericopeJson({.book = "hosea", .low = 716})}));
        QCOMPARE(ChronologyMeanwhile::reachFor(*index, pericopeOf(subject)), 15);
        const auto harmony = loadedHarmony("{}");
        // The heading shows the reach that was used. No row shares the subject's year, so the list
        // opens with this heading.
        QCOMPARE(entryLines(meanwhileEntries(pericopeOf(subject), *index, *harmony)),
                 QStringList({"# Within 15 years", "isaiah"}));
    }

    void rowsAreCutToTwentyFourAfterTheBooksAreOrdered()
    {
        const PericopeSpec subject{.book = "genesis", .low = 800, .era = 2};
        QList<QByteArray> entries{pericopeJson(subject)};
        // The farthest books come first in the file.
        for (int i = 0; i < 30; ++i) {
            // The string is a named local because the spec stores only the pointer; it must stay
            // alive until pericopeJson has copied the text.
            const std::string book = "book-" + std::to_string(i);
            // Book i lies 30 - i years after the subject, from 30 years for "book-0" to 1 year for
            // "book-29". All are within the reach of 100 given by the subject's era; the rows' own
            // era, 1 by default, plays no part.
            entries << pericopeJson({.book = book.c_str(), .low = 800 - (30 - i), .title = book.c_str()});
        }
        const auto index = loadedChronology(kMeanwhileEras, pericopesAsset(entries));
        const auto rows = ChronologyMeanwhile::concurrentWith(*index, pericopeOf(subject));
        // The nearest 24 remain, from "book-29" at 1 year to "book-6" at 24. Cutting in file order
        // before sorting would have kept the farthest books instead.
        QCOMPARE(rows.size(), 24);
        QCOMPARE(rows.first().pericope.title, QStringLiteral("book-29"));
        QCOMPARE(rows.last().pericope.title, QStringLiteral("book-6"));
    }

    void aBookGivesAtMostFourChaptersApart_data()
    {
        QTest::addColumn<QList<int>>("chapters"); // in nearness order
        QTest::addColumn<QStringList>("picked");
        // Titles are the places in nearness order. The nearest passage of each chapter is taken
        // first: chapters 3, 4, 5 and 6 give 1, 3, 4 and 5, and the second passage of chapter 3 is
        // passed over.
        QTest::newRow("3, 3, 4, 5, 6, 6") << QList<int>({3, 3, 4, 5, 6, 6}) << QStringList({"1", "3", "4", "5"});
        // Only two chapters are on offer, so after 1 and 4 the free places are filled with the
        // repeats 2 and 3. The result is still listed by nearness.
        QTest::newRow("2, 2, 2, 7") << QList<int>({2, 2, 2, 7}) << QStringList({"1", "2", "3", "4"});
        QTest::newRow("two chapters only") << QList<int>({8, 9}) << QStringList({"1", "2"});
    }
    void aBookGivesAtMostFourChaptersApart()
    {
        QFETCH(QList<int>, chapters);
        QFETCH(QStringList, picked);
        const PericopeSpec subject{.book = "genesis", .low = 800, .era = 2};
        QList<QByteArray> entries{pericopeJson(subject)};
        // Nearness k is k years later than the subject; the file lists them farthest first.
        for (qsizetype k = chapters.size(); k >= 1; --k) {
            const std::string title = std::to_string(k);
            entries << pericopeJson({.book = "isaiah", .startChapter = chapters[k - 1], .endChapter = chapters[k - 1],
                                     .low = 800 - int(k), .title = title.c_str()});
        }
        const auto index = loadedChronology(kMeanwhileEras, pericopesAsset(entries));
        QCOMPARE(rowTitles(ChronologyMeanwhile::concurrentWith(*index, pericopeOf(subject))), picked);
    }

    void aBookDatedAsAWholeGivesOneRow()
    {
        const PericopeSpec subject{.book = "genesis", .low = 800, .era = 2};
        // The pericopes of Joel all share one date, and so do those of Obadiah, so separate rows
        // would say the same thing. Each book is reduced to its first pericope in the file.
        const auto index = loadedChronology(
            kMeanwhileEras,
            pericopesAsset({pericopeJson(subject),
                            pericopeJson({.book = "joel", .endChapter = 1, .low = 790, .high = 780, .title = "first"}),
                            pericopeJson({.book = "joel", .startChapter = 2, .endChapter = 4, .low = 790, .high = 780}),
                            pericopeJson({.book = "joel", .startChapter = 2, .endChapter = 2, .low = 790, .high = 780}),
                            pericopeJson({.book = "obadiah", .endVerse = 9, .low = 805, .title = "obadiah"}),
                            pericopeJson({.book = "obadiah", .startVerse = 10, .endVerse = 21, .low = 805})}));
        const auto rows = ChronologyMeanwhile::concurrentWith(*index, pericopeOf(subject));
        QCOMPARE(rowTitles(rows), QStringList({"obadiah", "first"}));
        QCOMPARE(rows[0].bookChapters, 1);
        // The number is the highest end chapter of the book, 4, taken from the second Joel
        // pericope; neither the shown one nor the last in the file reaches that far.
        QCOMPARE(rows[1].bookChapters, 4);
        QCOMPARE(rows[1].apart, 10);
    }

    void parallelsStandFirstAndAreListedOnce()
    {
        // Matthew, Luke and John carry the subject's own year, -26, and Acts at -30 is 4 years
        // later, within the reach of 5.
        const auto index = loadedChronology(
            kMeanwhileEras,
            pericopesAsset({pericopeJson({.book = "matthew", .startChapter = 3, .startVerse = 13, .endChapter = 3,
                                          .endVerse = 17, .low = -26, .era = 6}),
                            pericopeJson(kMarkBaptism),
                            pericopeJson({.book = "luke", .startChapter = 3, .startVerse = 21, .endChapter = 3,
                                          .endVerse = 22, .low = -26, .era = 6}),
                            pericopeJson({.book = "john", .startChapter = 1, .startVerse = 19, .endChapter = 1,
                                          .endVerse = 28, .low = -26, .era = 6}),
                            pericopeJson({.book = "acts", .startChapter = 2, .endChapter = 2, .endVerse = 47,
                                          .low = -30, .era = 6})}));
        const auto harmony = loadedHarmony(kBaptismHarmony);
        const auto entries = meanwhileEntries(pericopeOf(kMarkBaptism), *index, *harmony);
        // Matthew and Luke would also qualify by year, but as parallels they appear only in the
        // first group, which leaves John alone under the same years.
        QCOMPARE(entryLines(entries), QStringList({"# Also told in", "matthew", "luke", "# The same years", "john",
                                                   "# Within 5 years", "acts"}));
        // Headings take up places in the list as well: entries 0, 3 and 5 are headings, so Matthew
        // is 1, Luke 2 and Acts 6.
        QCOMPARE(entries[1].row->canonIndex, 0);
        QCOMPARE(entries[2].row->canonIndex, 2);
        QCOMPARE(entries[6].row->apart, 4);

        // Without parallels the same years lead without a heading of their own.
        const auto noHarmony = loadedHarmony("{}");
        QCOMPARE(entryLines(meanwhileEntries(pericopeOf(kMarkBaptism), *index, *noHarmony)),
                 QStringList({"matthew", "luke", "john", "# Within 5 years", "acts"}));
    }

    void parallelsWithoutSameYearRowsHaveNoSameYearsHeading()
    {
        // The harmony names Luke too, but this index has no pericope of Luke, so that parallel
        // gets no row.
        const auto index = loadedChronology(
            kMeanwhileEras,
            pericopesAsset({pericopeJson({.book = "matthew", .startChapter = 3, .startVerse = 13, .endChapter = 3,
                                          .endVerse = 17, .low = -26, .era = 6}),
                            pericopeJson(kMarkBaptism),
                            pericopeJson({.book = "acts", .low = -29, .era = 6})}));
        const auto harmony = loadedHarmony(kBaptismHarmony);
        // A heading appears only with rows below it: Matthew is already listed as a parallel and
        // nothing else shares the year.
        QCOMPARE(entryLines(meanwhileEntries(pericopeOf(kMarkBaptism), *index, *harmony)),
                 QStringList({"# Also told in", "matthew", "# Within 5 years", "acts"}));
    }

    void beforeTheRecordComparesYearsFromCreation()
    {
        // Counts from creation run upwards, the reverse of dated years. The subject covers 130 to
        // 930, so 100 lies 30 before it and 1000 lies 70 after it, while 500 falls inside.
        const auto index = loadedChronology(kMeanwhileEras, R"({"pericopes": [
            {"book": "genesis", "start": [5, 1], "end": [5, 32], "am": [130, 930], "confidence": "prehistory", "title": "subject"},
            {"book": "genesis", "start": [6, 9], "end": [7, 24], "am": 1656, "confidence": "prehistory", "title": "own book"},
            {"book": "job", "start": [1, 1], "end": [2, 13], "confidence": "prehistory", "title": "uncounted"},
            {"book": "job", "start": [3, 1], "end": [3, 26], "low": 1900, "title": "dated"},
            {"book": "1-chronicles", "start": [1, 1], "end": [1, 27], "am": [1000, 1100], "confidence": "prehistory", "title": "later"},
            {"book": "1-chronicles", "start": [2, 1], "end": [2, 9], "am": 100, "confidence": "prehistory", "title": "earlier"},
            {"book": "1-chronicles", "start": [3, 1], "end": [3, 9], "am": 500, "confidence": "prehistory", "title": "within"}]})");
        const Pericope subject = index->forBook(QStringLiteral("genesis")).first();
        // The subject has a count but no year, so the comparison by years finds nothing for it.
        QVERIFY(ChronologyMeanwhile::concurrentWith(*index, subject).isEmpty());
        const auto rows = ChronologyMeanwhile::beforeRecordWith(*index, subject);
        QCOMPARE(rowTitles(rows), QStringList({"uncounted", "within", "earlier", "later"}));
        QList<int> apart;
        for (const MeanwhilePassage &row : rows)
            apart << row.apart;
        // An uncounted passage is still listed, with a gap of 0. The subject's own book and the
        // passage of Job that has a year are left out.
        QCOMPARE(apart, QList<int>({0, 0, -30, 70}));
        // The last Job pericope is the dated one; as a subject it gets no rows here, so the two
        // comparisons do not mix.
        QVERIFY(ChronologyMeanwhile::beforeRecordWith(*index, index->forBook(QStringLiteral("job")).last()).isEmpty());
    }
};

LECTORIO_TEST(ChronologyMeanwhileTest)
#include "chronology_meanwhile_test.moc"
