/*
 * Checks the commentary importer at two points: its text functions on short samples, and the
 * finished compact indexes. The samples show how emphasis marks, link paragraphs and section
 * headings are treated; the index tests then look for the same results in whole commentaries, such
 * as remarks with no asterisk left. The finished files are found through two environment
 * variables, one naming a directory and one a single file, so both must be set before the tests
 * run. Inside an index, remarks are stored in lists by book, chapter and verse.
 */
#include "commentary_remarks.h"
#include "models/commentary/commentary.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::bible_import;

namespace {

Json importedIndex(const QString &name)
{
    const QString path = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR") + QLatin1Char('/') + name;
    QFile file(path);
    // qFatal ends the whole test program, so a missing file cannot pass as an index without
    // remarks.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the imported commentary %s is missing", qPrintable(path));
    return json::parseObject(file.readAll());
}

// Walks book, chapter, verse and remark. withStar is added to and not reset here, so the caller
// must pass a valid pointer to a counter it has set to 0. A remark counts once however many
// asterisks it holds.
int countRemarks(const CommentaryCompactIndex &index, int *withStar)
{
    int remarks = 0;
    for (const auto &[book, chapters] : index.entries)
        for (const auto &[chapter, verses] : chapters)
            for (const auto &[verse, list] : verses)
                for (const CommentaryCompactEntry &entry : list) {
                    ++remarks;
                    if (entry.t.contains(QLatin1Char('*')))
                        ++*withStar;
                }
    return remarks;
}

} // namespace

class CommentaryImportTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainRemarkDropsEmphasisMarks()
    {
        // Asterisks go, blanks and tabs shrink to one space, the empty line in the middle becomes
        // one line break, and both ends are trimmed. A remark made of nothing but marks ends up
        // empty.
        QCOMPARE(plainRemark("  * Verse 1. * *  \"The Lord\" *  is\t\tmy\n\n   shepherd. *  \n"),
                 std::string("Verse 1. \"The Lord\" is my\nshepherd."));
        QCOMPARE(plainRemark(" * \n\n"), std::string());
    }

    void aParagraphOfOnlyALinkGoes_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("kept");
        // The link goes together with the blank before it: the paragraph's opening and closing
        // markers stay, and the next paragraph is untouched. The row after this has words around
        // its link, which is enough to keep it.
        QTest::newRow("link alone") << R"(<div sID="g4" type="x-p"/> <reference osisRef="ge 1">Read first chapter of Genesis</reference><div eID="g4" type="x-p"/> <div sID="g5" type="x-p"/> GENESIS is)"
                                    << R"(<div sID="g4" type="x-p"/><div eID="g4" type="x-p"/> <div sID="g5" type="x-p"/> GENESIS is)";
        QTest::newRow("link in the text") << R"(<div sID="g5" type="x-p"/>See <reference osisRef="ge 3:15">Gen 3:15</reference>.<div eID="g5" type="x-p"/>)"
                                          << R"(<div sID="g5" type="x-p"/>See <reference osisRef="ge 3:15">Gen 3:15</reference>.<div eID="g5" type="x-p"/>)";
        QTest::newRow("no paragraphs") << "plain words" << "plain words";
    }
    void aParagraphOfOnlyALinkGoes()
    {
        QFETCH(QString, raw);
        QFETCH(QString, kept);
        QCOMPARE(QString::fromStdString(withoutLinkOnlyParagraphs(raw.toStdString())), kept);
    }

    void splitsATreasuryPsalm()
    {
        const std::string psalm = "Psalm 9 OVERVIEW\n  * A *song* of thanks. *  EXPOSITION\n"
                                  "  Opening words. * Verse 1. * I will praise. * Verses 2, 3. * Be glad.   * Verse 4. * "
                                  "Enemies turn. * EXPLANATORY NOTES AND QUAINT SAYINGS * Verse 1. * A note.";
        const std::optional<std::vector<TreasuryRemark>> remarks = splitTreasuryPsalm(psalm, 9);
        QVERIFY(remarks);
        // The overview and the words before the first verse mark are both filed at verse 1, the
        // latter joined to its exposition. The remark on verses 2 and 3 is filed at 2 alone, and
        // everything from the explanatory notes on is dropped, even though another mark for verse
        // 1 follows there.
        const std::vector<TreasuryRemark> expected{
            {1, "Introduction to Psalm 9", "A song of thanks."},
            {1, "Exposition", "Opening words.\nVerse 1. I will praise."},
            {2, "Exposition", "Verses 2, 3. Be glad."},
            {4, "Exposition", "Verse 4. Enemies turn."},
        };
        QCOMPARE(*remarks, expected);
    }

    void leavesOutPsalmsWithoutTheirHeadings()
    {
        // Three ways to lack a clear split: no overview heading, two exposition headings, and the
        // word EXPOSITION in the middle of a sentence. Each gives an empty optional instead of
        // remarks cut at a guessed place.
        QVERIFY(!splitTreasuryPsalm("Psalm 2\nNo overview here. EXPOSITION\n Verse 1. x", 2));
        QVERIFY(!splitTreasuryPsalm("Psalm 3 OVERVIEW\n text EXPOSITION\n more EXPOSITION\n Verse 1. x", 3));
        QVERIFY(!splitTreasuryPsalm("Psalm 4 OVERVIEW\n text, then the EXPOSITION of it. Verse 1. x", 4));
    }

    void importedTreasuryHoldsPsalm23()
    {
        const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(importedIndex("tdavid.compact.json"));
        QCOMPARE(index.id, QStringLiteral("tdavid"));
        QCOMPARE(index.author, QStringLiteral("C. H. Spurgeon"));
        QCOMPARE(commentaryCategoryFromLabel(index.categoryLabel), CommentaryCategory::puritans);
        QCOMPARE(index.period, std::optional<QString>(QStringLiteral("1869\u20131885")));
        const CommentaryCompactIndex::Chapters *psalms = index.chaptersOf(QStringLiteral("Psalms"));
        QVERIFY(psalms);
        const CommentaryCompactIndex::Verses &psalm23 = psalms->at(QStringLiteral("23"));
        QStringList verses;
        for (const auto &[verse, remarks] : psalm23)
            verses.append(verse);
        QCOMPARE(verses, (QStringList{"1", "2", "3", "4", "5", "6"}));
        const QList<CommentaryEntry> first = index.entriesAt(QStringLiteral("Psalms"), 23, 1);
        // The introduction comes before the exposition of verse 1, the same order that
        // splitTreasuryPsalm gives them.
        QCOMPARE(first.size(), 2);
        QCOMPARE(first[0].work, std::optional<QString>(QStringLiteral("Introduction to Psalm 23")));
        QCOMPARE(first[1].work, std::optional<QString>(QStringLiteral("Exposition")));
        QVERIFY(first[1].text.startsWith(QStringLiteral("Verse 1.")));
        QVERIFY(!first[1].text.contains(QStringLiteral("QUAINT SAYINGS")));
        int withStar = 0;
        QVERIFY(countRemarks(index, &withStar) > 1000);
        QCOMPARE(withStar, 0);
    }

    // The Concise Commentary's remark on John 3:1-21 (the module links it to
    // 3:1-8 and leaves 3:9-21 empty): written once, at 3:1, with its run, and
    // every verse of the run answers it; Scofield's verses without a note stay without.
    void importedConciseRemarksKeepTheirRuns()
    {
        QFile concise(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
        QVERIFY(concise.open(QIODevice::ReadOnly));
        const CommentaryCompactIndex mhcc = CommentaryCompactIndex::fromJson(json::parseObject(concise.readAll()));
        const QList<CommentaryEntry> opening = mhcc.entriesAt(QStringLiteral("John"), 3, 1);
        QCOMPARE(opening.size(), 1);
        QCOMPARE(opening[0].runEnd, std::optional(CommentaryRunEnd{3, 21}));
        QCOMPARE(commentaryEntryReference(opening[0]), QStringLiteral("John 3:1\u201321"));
        QVERIFY(opening[0].text.contains(QStringLiteral("Nicodemus")));
        // Verse 16 gets the remark stored at verse 1, because its run ends at 21; at 22 the run is
        // over. There value(0) gives a default entry if the list is empty, so that check accepts
        // either another remark or none.
        const QList<CommentaryEntry> inside = mhcc.entriesAt(QStringLiteral("John"), 3, 16);
        QCOMPARE(inside, opening);
        QVERIFY(mhcc.entriesAt(QStringLiteral("John"), 3, 22).value(0).id != opening[0].id);
        // Looks at the stored verses themselves: 16 has no key of its own, so the match above came
        // from the run and not from a copy.
        QVERIFY(mhcc.chaptersOf(QStringLiteral("John"))->at(QStringLiteral("3")).find(QStringLiteral("16"))
                == mhcc.chaptersOf(QStringLiteral("John"))->at(QStringLiteral("3")).end());
        QVERIFY(!mhcc.entriesAt(QStringLiteral("Genesis"), 1, 1).isEmpty());
        // The same lookup inside a long psalm: verse 12 answers with the remark whose id carries
        // verse 9.
        QCOMPARE(mhcc.entriesAt(QStringLiteral("Psalms"), 119, 12).value(0).id, QStringLiteral("mhcc-Psalms-119-9-1"));

        const CommentaryCompactIndex scofield = CommentaryCompactIndex::fromJson(importedIndex("scofield.compact.json"));
        QVERIFY(!scofield.entriesAt(QStringLiteral("Genesis"), 1, 3).isEmpty());
        // Verse 3 has a note and verse 4 has none, so a lookup must not carry an earlier remark
        // forward when no run reaches that far.
        QVERIFY(scofield.entriesAt(QStringLiteral("Genesis"), 1, 4).isEmpty());
    }

    void importedScofieldAndConciseNotes()
    {
        const CommentaryCompactIndex scofield = CommentaryCompactIndex::fromJson(importedIndex("scofield.compact.json"));
        QCOMPARE(scofield.author, QStringLiteral("C. I. Scofield"));
        QCOMPARE(commentaryCategoryFromLabel(scofield.categoryLabel), CommentaryCategory::westernTheology);
        QCOMPARE(scofield.period, std::optional<QString>(QStringLiteral("1917")));
        QVERIFY(scofield.source && scofield.source->startsWith(QStringLiteral("Scofield Reference Notes")));
        const QList<CommentaryEntry> genesis = scofield.entriesAt(QStringLiteral("Genesis"), 1, 1);
        QVERIFY(!genesis.isEmpty());
        QCOMPARE(genesis[0].work, std::optional<QString>(QStringLiteral("Scofield Reference Notes")));
        // The book's note starts with its words, not the original's "Read first chapter" link.
        QVERIFY2(genesis[0].text.contains(QStringLiteral("GENESIS is the book of beginnings"))
                     && !genesis[0].text.contains(QStringLiteral("Read first chapter")),
                 qPrintable(genesis[0].text.left(120)));
        int withStar = 0;
        QVERIFY(countRemarks(scofield, &withStar) > 500);
        QCOMPARE(withStar, 0);

        QFile concise(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
        QVERIFY(concise.open(QIODevice::ReadOnly));
        const CommentaryCompactIndex mhcc = CommentaryCompactIndex::fromJson(json::parseObject(concise.readAll()));
        withStar = 0;
        QCOMPARE(mhcc.entries.size(), std::size_t(66));
        // A book's introduction, its chapter's heading and outline each stand on lines of their own.
        const QString ruth = mhcc.entriesAt(QStringLiteral("Ruth"), 1, 1).value(0).text;
        QVERIFY2(ruth.contains(QStringLiteral("plan of redemption.\nChapter 1\nChapter Outline\n"
                                              "Elimelech and his sons die in the land of Moab. (1-5)\n"
                                              "Naomi returns home. (6-14)\n")),
                 qPrintable(ruth.left(600)));
        // An exact total, which shifts if the import splits or joins remarks differently, or
        // writes a run out at each verse it covers.
        QCOMPARE(countRemarks(mhcc, &withStar), 4047);
        QCOMPARE(withStar, 0);
    }
};

LECTORIO_TEST(CommentaryImportTest)
#include "commentary_import_test.moc"
