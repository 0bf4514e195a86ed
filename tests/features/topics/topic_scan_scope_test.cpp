/*
 * Checks the rules that decide what a topic scan covers, how many requests it takes, and how its
 * matches join a topic's scripture. The scope tests build values by hand and check labels,
 * division grouping and partial copies. The request tests feed catalogue counts into the service's
 * chunk arithmetic. The merge tests pass letter references and a scan result to mergeScanScripture
 * and compare the resulting lists, all without a backend.
 */
#include "features/topics/application/topic_scan_scope.h"
#include "features/topics/application/topic_scan_scripture_merge.h"
#include "features/topics/application/topic_scan_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Leaves letters and hymns at their defaults, which are off, so a label or request count made from
// this scope reflects the books alone.
TopicScanScope booksOnly(const QStringList &ids) { return TopicScanScope{.bibleBookIds = ids}; }

// The book is always romans, so references differ by chapter and verse alone. An unset end chapter
// means the reference stays in its start chapter; an unset start verse means the whole chapter is
// cited.
LetterScriptureRef letterRef(const QString &letterId, int chapter, std::optional<int> verseStart,
                             std::optional<int> chapterEnd, std::optional<int> verseEnd)
{
    return LetterScriptureRef{.letterId = letterId, .sectionId = std::nullopt, .bookId = QStringLiteral("romans"),
                              .chapterStart = chapter, .verseStart = verseStart, .chapterEnd = chapterEnd,
                              .verseEnd = verseEnd};
}

// The letter ids decide which references count in a merge, since citations by letters outside the
// scan are ignored. The verses stand for what the scan found in the Bible itself.
TopicScanResult scanWithLetters(const QStringList &letterIds, const QList<TopicScanVerse> &verses = {})
{
    TopicScanResult result;
    result.topicId = QStringLiteral("grace");
    result.verses = verses;
    for (const QString &id : letterIds)
        result.letters.append(TopicScanContentMatch{.id = id});
    return result;
}

// Supplies the author for a letter id, from which the merge counts distinct authors apart from
// distinct letters.
TopicLetterSummary letterBy(const QString &id, const QString &author)
{
    TopicLetterSummary letter;
    letter.id = id;
    letter.author = author;
    return letter;
}

QStringList citations(const QList<TopicVerseRef> &verses)
{
    QStringList out;
    for (const TopicVerseRef &verse : verses)
        out.append(verse.bookId + QLatin1Char(' ') + QString::number(verse.chapter) + QLatin1Char(':') + QString::number(verse.verse));
    return out;
}

} // namespace

// Lets the scope be stored as a test data column and fetched again. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TopicScanScope)

class TopicScanScopeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with labels by its name and runs that slot once for each row added here.
    void labels_data()
    {
        QTest::addColumn<TopicScanScope>("scope");
        QTest::addColumn<QString>("label");
        QTest::newRow("full") << TopicScanScope::full() << QStringLiteral("Whole Bible · Letters · Hymns");
        QTest::newRow("letters with traditions in the order chosen")
            << TopicScanScope{.lettersEnabled = true, .letterTraditions = {"Anglican", "Lutheran"}}
            << QStringLiteral("Letters (Anglican, Lutheran)");
        QTest::newRow("hymns of one tradition") << TopicScanScope{.hymnsEnabled = true, .hymnTraditions = {"Methodist"}}
                                                << QStringLiteral("Hymns (Methodist)");
        QTest::newRow("old testament") << booksOnly(TopicScanScope::testamentBookIds(true)) << QStringLiteral("Old Testament");
        QTest::newRow("new testament") << booksOnly(TopicScanScope::testamentBookIds(false)) << QStringLiteral("New Testament");
        // Dropping the first book and adding john gives 38 + 1 = 39 books, the size of the Old
        // Testament. The label must therefore compare the books themselves, not their number.
        QStringList mixed = TopicScanScope::testamentBookIds(true).mid(1);
        mixed.append(QStringLiteral("john"));
        QTest::newRow("39 books that are not the old testament") << booksOnly(mixed) << QStringLiteral("39 Bible books");
        QTest::newRow("nothing") << TopicScanScope{} << QString();
    }

    void labels()
    {
        QFETCH(TopicScanScope, scope);
        QFETCH(QString, label);
        QCOMPARE(scope.label(), label);
    }

    void booksAreGroupedByDivisionInCanonOrder()
    {
        // The ids are out of order and one is unknown. Canon order puts genesis before exodus, the
        // unknown id is dropped, and the two divisions left make two Bible requests.
        const TopicScanScope scope = booksOnly({"john", "exodus", "genesis", "not-a-book"});
        const TopicScanDivisionBooks divisions = scope.booksByDivision();
        QCOMPARE(divisions.size(), 2);
        QCOMPARE(divisions.at(0).first, BibleCanonDivision::pentateuch);
        QCOMPARE(divisions.at(0).second, QStringList({"genesis", "exodus"}));
        QCOMPARE(divisions.at(1).first, BibleCanonDivision::gospelsAndActs);
        QCOMPARE(divisions.at(1).second, QStringList({"john"}));
        QCOMPARE(scope.bibleRequestCount(), 2);
        QCOMPARE(TopicScanScope::allBookIds().size(), 66);
        QCOMPARE(TopicScanScope::testamentBookIds(true).size(), 39);
        QCOMPARE(TopicScanScope::testamentBookIds(false).size(), 27);
    }

    void emptinessAndCopyWith()
    {
        QVERIFY(TopicScanScope{}.isEmpty());
        QVERIFY(!TopicScanScope{.hymnsEnabled = true}.isEmpty());
        const TopicScanScope full = TopicScanScope::full();
        // Fields not named keep their values, so books and hymns carry over while letters are
        // switched off and the hymn traditions replaced.
        const TopicScanScope changed = full.copyWith({.lettersEnabled = false, .hymnTraditions = QStringList{"Reformed"}});
        QCOMPARE(changed.bibleBookIds, full.bibleBookIds);
        QVERIFY(!changed.lettersEnabled);
        QVERIFY(changed.hymnsEnabled);
        QCOMPARE(changed.hymnTraditions, QStringList({"Reformed"}));
        QCOMPARE(full.copyWith({}), full);
        // An empty list given on purpose differs from a field left unset: it clears the books and
        // so turns the Bible part off.
        QVERIFY(!full.copyWith({.bibleBookIds = QStringList()}).bibleEnabled());
    }

    void chunkCounts_data()
    {
        QTest::addColumn<bool>("letters");
        QTest::addColumn<int>("inScope");
        QTest::addColumn<int>("requests");
        // A chunk holds 150 letters and the count is rounded up, so 150 needs one request and 151
        // two. From 450 on the result stays at 3: 451 would round up to 4 but is capped.
        for (const auto &[count, requests] : QList<QPair<int, int>>{{0, 0}, {1, 1}, {150, 1}, {151, 2}, {450, 3}, {451, 3}, {1000, 3}})
            QTest::addRow("letters %d", count) << true << count << requests;
        // Hymns use the same chunk size without the cap of 3: 1000 / 150 is about 6.7, which
        // rounds up to 7.
        for (const auto &[count, requests] : QList<QPair<int, int>>{{0, 0}, {151, 2}, {301, 3}, {1000, 7}})
            QTest::addRow("hymns %d", count) << false << count << requests;
    }

    void chunkCounts()
    {
        QFETCH(bool, letters);
        QFETCH(int, inScope);
        QFETCH(int, requests);
        QCOMPARE(letters ? TopicScanService::letterChunkCount(inScope) : TopicScanService::hymnChunkCount(inScope), requests);
    }

    void catalogueCountsAndEstimate()
    {
        // The empty name holds letters without a tradition. With no filter they count as well, 300
        // + 200 + 10 = 510; a filter adds up just the named traditions, and one missing from the
        // catalogue, like Lutheran, adds nothing.
        const TopicScanCatalogInfo info{.letterTraditionCounts = {{"Reformed", 300}, {"Anglican", 200}, {"", 10}},
                                        .hymnTraditionCounts = {{"Methodist", 151}}};
        QCOMPARE(info.lettersInScope({}), 510);
        QCOMPARE(info.lettersInScope({"Reformed", "Lutheran"}), 300);
        QCOMPARE(info.hymnsInScope({}), 151);
        // Five divisions of the Old Testament, three of the New; 510 letters cap at 3 chunks; 151 hymns give 2.
        QCOMPARE(TopicScanService::instance().estimateRequests(TopicScanScope::full(), info), 8 + 3 + 2);
        // Neither books nor hymns are in this scope, so the estimate is the 300 Reformed letters
        // in chunks of 150, which is 2. With an empty catalogue the same scope gives 0.
        const TopicScanScope reformedOnly{.lettersEnabled = true, .letterTraditions = {"Reformed"}};
        QCOMPARE(TopicScanService::instance().estimateRequests(reformedOnly, info), 2);
        QCOMPARE(TopicScanService::instance().estimateRequests(reformedOnly, TopicScanCatalogInfo{}), 0);
    }

    void lettersCitingVersesBecomeTheirOwnList()
    {
        TopicScriptureSources scripture;
        scripture.confessional = {TopicVerseRef{.bookId = "romans", .chapter = 8, .verse = 30}};
        scripture.aiTagged = {TopicVerseRef{.bookId = "john", .chapter = 3, .verse = 16}};
        // The last two references add nothing: one names a chapter without a verse, and the other
        // belongs to a letter the scan did not match.
        const QList<LetterScriptureRef> refs{
            letterRef("calvin-1", 8, 28, std::nullopt, 39), // 12 verses, 8:30 already confessional
            letterRef("luther-1", 8, 1, 8, 39),             // more than 12 after the start: 8:1 alone
            letterRef("luther-1", 8, 29, 9, 2),             // into the next chapter: its start alone
            letterRef("luther-1", 9, std::nullopt, std::nullopt, std::nullopt),
            letterRef("not-matched", 5, 1, std::nullopt, 5),
        };
        // Three cases for the scan's own verses: romans 8:28 is already among the cited verses,
        // john 3:16 is already tagged, and psalms 23:1 is new. Just the last is added to the
        // tagged list.
        const TopicScanResult result = scanWithLetters(
            {"calvin-1", "luther-1"},
            {TopicScanVerse{.bookId = "romans", .chapter = 8, .verse = 28}, TopicScanVerse{.bookId = "john", .chapter = 3, .verse = 16},
             TopicScanVerse{.bookId = "psalms", .chapter = 23, .verse = 1}});
        const TopicScriptureSources merged =
            mergeScanScripture(scripture, refs, result, {letterBy("calvin-1", "Calvin"), letterBy("luther-1", "Luther")});
        QCOMPARE(merged.confessional, scripture.confessional);
        // 28..39 less 30, plus 8:1; 8:29 is cited by both letters and comes first.
        QCOMPARE(merged.scanCited.size(), 11 + 1);
        QCOMPARE(citations(merged.scanCited).first(), QStringLiteral("romans 8:29"));
        // 8:29 lies inside the span of calvin-1 and is the start of a reference in luther-1, so it
        // has two letters by two authors, while the other cited verses have one letter each.
        QCOMPARE(merged.scanCited.first().letterCount, 2);
        QCOMPARE(merged.scanCited.first().authorCount, 2);
        QVERIFY(!citations(merged.scanCited).contains(QStringLiteral("romans 8:30")));
        QVERIFY(citations(merged.scanCited).contains(QStringLiteral("romans 8:1")));
        QVERIFY(!citations(merged.scanCited).contains(QStringLiteral("romans 8:2")));
        // The scan's own verses join the others unless listed already.
        QCOMPARE(citations(merged.aiTagged), QStringList({"john 3:16", "psalms 23:1"}));
    }

    void spanRules_data()
    {
        QTest::addColumn<int>("verseStart");
        QTest::addColumn<int>("verseEnd");
        QTest::addColumn<int>("added");
        // Both ends count, so 28 to 39 is 39 - 28 + 1 = 12 verses and is spread out in full. 28 to
        // 41 is 14 verses and falls back to its first verse, as does a span that ends before it
        // starts.
        QTest::newRow("8:28-39 adds twelve") << 28 << 39 << 12;
        QTest::newRow("8:1-39 adds its start alone") << 1 << 39 << 1;
        QTest::newRow("8:28-41 is beyond twelve") << 28 << 41 << 1;
        QTest::newRow("an end before the start") << 28 << 20 << 1;
    }

    void spanRules()
    {
        QFETCH(int, verseStart);
        QFETCH(int, verseEnd);
        QFETCH(int, added);
        // The scripture passed in is empty, so no verse is left out as already listed and the size
        // of the cited list is exactly what the one reference added.
        const TopicScriptureSources merged =
            mergeScanScripture({}, {letterRef("a", 8, verseStart, 8, verseEnd)}, scanWithLetters({"a"}), {});
        QCOMPARE(merged.scanCited.size(), added);
    }

    void noScanLeavesTheScriptureAsItIs()
    {
        TopicScriptureSources scripture;
        scripture.scanCited = {TopicVerseRef{.bookId = "romans", .chapter = 1, .verse = 1}};
        // Without a scan the reference is not even considered, and a cited verse already in the
        // list stays. The whole structure is compared, so a change to any of its compared lists
        // would show.
        QCOMPARE(mergeScanScripture(scripture, {letterRef("a", 8, 28, std::nullopt, 39)}, std::nullopt, {}), scripture);
    }
};

LECTORIO_TEST(TopicScanScopeTest)
#include "topic_scan_scope_test.moc"
