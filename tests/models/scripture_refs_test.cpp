/*
 * Runs one table of verse ranges through three kinds of reference and expects the same answer from
 * each. A row gives a range and one chapter and verse to look up; the test then builds a hymn
 * reference, a letter reference and a proof text from the same values. If the rule changes in one
 * type alone, that type disagrees with the shared table. Matching of the book id is checked
 * alongside, because it is not the same for all three.
 */
#include "models/confessions/confession_proof_text.h"
#include "models/hymns/hymn_scripture_ref.h"
#include "models/letters/letter_scripture_ref.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

using OptInt = std::optional<int>;
// A test table column needs a type that is declared to Qt's meta-type system.
Q_DECLARE_METATYPE(OptInt)

class ScriptureRefsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One table for the hymn, letter and proof-text coverage, which share a rule.
    void coverage_data()
    {
        QTest::addColumn<int>("chapterStart");
        QTest::addColumn<OptInt>("verseStart");
        QTest::addColumn<OptInt>("chapterEnd");
        QTest::addColumn<OptInt>("verseEnd");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<bool>("covered");
        const OptInt none;
        // Across chapters, the start verse limits only the first chapter and the end verse only
        // the last. So 3:40 is covered, being past 10 in chapter 3, while 4:3 is not, being past 2
        // in chapter 4.
        QTest::newRow("3:10-4:2 covers 3:10") << 3 << OptInt(10) << OptInt(4) << OptInt(2) << 3 << 10 << true;
        QTest::newRow("3:10-4:2 covers 3:40") << 3 << OptInt(10) << OptInt(4) << OptInt(2) << 3 << 40 << true;
        QTest::newRow("3:10-4:2 covers 4:1") << 3 << OptInt(10) << OptInt(4) << OptInt(2) << 4 << 1 << true;
        QTest::newRow("3:10-4:2 not 3:9") << 3 << OptInt(10) << OptInt(4) << OptInt(2) << 3 << 9 << false;
        QTest::newRow("3:10-4:2 not 4:3") << 3 << OptInt(10) << OptInt(4) << OptInt(2) << 4 << 3 << false;
        // The end verse 16 is lower than the start verse 18, so a plain check of 18 <= verse <= 16
        // would cover nothing.
        QTest::newRow("1:18-2:16 covers 1:18") << 1 << OptInt(18) << OptInt(2) << OptInt(16) << 1 << 18 << true;
        QTest::newRow("1:18-2:16 covers 1:40") << 1 << OptInt(18) << OptInt(2) << OptInt(16) << 1 << 40 << true;
        QTest::newRow("1:18-2:16 covers 2:1") << 1 << OptInt(18) << OptInt(2) << OptInt(16) << 2 << 1 << true;
        QTest::newRow("1:18-2:16 covers 2:16") << 1 << OptInt(18) << OptInt(2) << OptInt(16) << 2 << 16 << true;
        QTest::newRow("1:18-2:16 not 1:17") << 1 << OptInt(18) << OptInt(2) << OptInt(16) << 1 << 17 << false;
        QTest::newRow("1:18-2:16 not 2:17") << 1 << OptInt(18) << OptInt(2) << OptInt(16) << 2 << 17 << false;
        // Without verses the whole chapter counts and no upper limit applies, hence 5:999.
        QTest::newRow("whole chapter 5:1") << 5 << none << none << none << 5 << 1 << true;
        QTest::newRow("whole chapter 5:999") << 5 << none << none << none << 5 << 999 << true;
        QTest::newRow("whole chapter not 6:1") << 5 << none << none << none << 6 << 1 << false;
        QTest::newRow("chapters 3-5 covers 4:80") << 3 << none << OptInt(5) << none << 4 << 80 << true;
        // A start verse alone means just that verse. An end verse without an end chapter stays in
        // the start chapter, so 3:16-18 cannot reach 4:1.
        QTest::newRow("single verse 3:5") << 3 << OptInt(5) << none << none << 3 << 5 << true;
        QTest::newRow("single verse not 3:6") << 3 << OptInt(5) << none << none << 3 << 6 << false;
        QTest::newRow("3:16-18 covers 3:18") << 3 << OptInt(16) << none << OptInt(18) << 3 << 18 << true;
        QTest::newRow("3:16-18 not 4:1") << 3 << OptInt(16) << none << OptInt(18) << 4 << 1 << false;
        // Verse 5 is past start verse 1, but chapter 2 comes too early.
        QTest::newRow("before start chapter") << 3 << OptInt(1) << OptInt(4) << none << 2 << 5 << false;
    }
    void coverage()
    {
        QFETCH(int, chapterStart);
        QFETCH(OptInt, verseStart);
        QFETCH(OptInt, chapterEnd);
        QFETCH(OptInt, verseEnd);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(bool, covered);
        HymnScriptureRef hymn;
        // Stored with a capital and asked for in lower case, so covered rows pass only if case is
        // ignored.
        hymn.bookId = QStringLiteral("Genesis");
        hymn.chapterStart = chapterStart;
        hymn.verseStart = verseStart;
        hymn.chapterEnd = chapterEnd;
        hymn.verseEnd = verseEnd;
        QCOMPARE(hymn.covers(QStringLiteral("genesis"), chapter, verse), covered);
        QVERIFY(!hymn.covers(QStringLiteral("exodus"), chapter, verse));

        const LetterScriptureRef letter{QStringLiteral("l1"), std::nullopt, QStringLiteral("romans"), chapterStart,
                                        verseStart, chapterEnd, verseEnd};
        // The same case check the other way round, with the capital in the query.
        QCOMPARE(letter.covers(QStringLiteral("Romans"), chapter, verse), covered);

        ConfessionProofText proof;
        proof.bookId = QStringLiteral("romans");
        proof.chapterStart = chapterStart;
        proof.verseStart = verseStart;
        proof.chapterEnd = chapterEnd;
        proof.verseEnd = verseEnd;
        QCOMPARE(proof.matchesVerse(QStringLiteral("romans"), chapter, verse), covered);
        // Proof texts keep the book id as stored.
        QVERIFY(!proof.matchesVerse(QStringLiteral("Romans"), chapter, verse));
    }
};

LECTORIO_TEST(ScriptureRefsTest)
#include "scripture_refs_test.moc"
