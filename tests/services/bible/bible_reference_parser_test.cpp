/*
 * Checks how a typed Bible reference becomes a book id, a chapter and a verse range, and how the
 * canon answers about book names, chapter counts and order. The parser is covered by two tables,
 * one of references it must read and one of those it must refuse. The canon is a shared instance,
 * and its test leads it from not loaded, through a failed load, to the full list, so the steps
 * there depend on their order.
 */
#include "services/bible/bible_canon.h"
#include "services/bible/bible_reference_parser.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class BibleReferenceParserTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("Jn 3:16-18") << "Jn 3:16-18" << "john" << 3 << 16 << 18;
        // Without a range the last verse equals the first.
        QTest::newRow("John 3:16") << "John 3:16" << "john" << 3 << 16 << 16;
        // The escape takes exactly four hex digits, so the 18 after it remains plain text.
        QTest::newRow("en dash") << "John 3:16\u201318" << "john" << 3 << 16 << 18;
        QTest::newRow("spaced hyphen") << "  John 3:16 - 18 " << "john" << 3 << 16 << 18;
        // A chapter alone stands for its first verse, not for the whole chapter.
        QTest::newRow("chapter only") << "John 3" << "john" << 3 << 1 << 1;
        // Jude has one chapter, so a lone number is the verse: "Jude 5" is chapter 1, verse 5,
        // while "John 3" above is a chapter.
        QTest::newRow("Jude 5") << "Jude 5" << "jude" << 1 << 5 << 5;
        QTest::newRow("Jude 3-5") << "Jude 3-5" << "jude" << 1 << 3 << 5;
        QTest::newRow("Jude 1:3") << "Jude 1:3" << "jude" << 1 << 3 << 3;
        QTest::newRow("1 Sam.") << "1 Sam. 17:4" << "1-samuel" << 17 << 4 << 4;
        QTest::newRow("1sam") << "1sam 17:4" << "1-samuel" << 17 << 4 << 4;
        QTest::newRow("1 Samuel") << "1 Samuel 17:4" << "1-samuel" << 17 << 4 << 4;
        QTest::newRow("Psalm alias") << "Psalm 23:1" << "psalms" << 23 << 1 << 1;
        // Both titles of the book lead to the one id, "song-of-solomon".
        QTest::newRow("Song of Songs") << "Song of Songs 2:1" << "song-of-solomon" << 2 << 1 << 1;
        QTest::newRow("Song of Solomon") << "Song of Solomon 2:1" << "song-of-solomon" << 2 << 1 << 1;
        // "Deuter" is no alias but is accepted as the start of just one book's name; the five
        // letters of "Genes" are refused further down.
        QTest::newRow("unique prefix") << "Deuter 6:4" << "deuteronomy" << 6 << 4 << 4;
        QTest::newRow("Job by name") << "Job 1:1" << "job" << 1 << 1 << 1;
        QTest::newRow("plural name") << "Revelations 1:1" << "revelation" << 1 << 1 << 1;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, first);
        QFETCH(int, last);
        const auto parsed = BibleReferenceParser::parse(text);
        // Ends the row here when nothing was parsed, before the result is dereferenced.
        QVERIFY(parsed);
        QCOMPARE(*parsed, (ParsedBibleReference{book, chapter, first, last}));
    }

    void rejects_data()
    {
        QTest::addColumn<QString>("text");
        // Two chapters do not fit a result that holds one, although the same form is a verse range
        // in "Jude 3-5".
        QTest::newRow("chapter range") << "John 3-4";
        QTest::newRow("five letters, no alias") << "Genes 1:1";
        QTest::newRow("unknown book") << "Hezekiah 2:1";
        QTest::newRow("no number") << "John";
        QTest::newRow("dash and colon in one-chapter book") << "Jude 1-2:3";
        QTest::newRow("empty") << "";
        // Too large for a 32-bit int, whose limit is 2147483647; the reference must be refused,
        // not wrapped round to some other chapter.
        QTest::newRow("chapter beyond an int") << "John 99999999999:1";
        QTest::newRow("verse beyond an int") << "John 3:16-99999999999";
        QTest::newRow("one-chapter verse beyond an int") << "Jude 99999999999";
    }

    void rejects()
    {
        QFETCH(QString, text);
        QCOMPARE(BibleReferenceParser::parse(text), std::nullopt);
    }

    void canonBeforeAndAfterLoad()
    {
        auto &canon = BibleCanon::instance();
        // Runs only while the shared canon is not loaded; if another test has loaded it, this
        // state cannot be brought back.
        if (!canon.byId("genesis")) {
            // Before loading, the id itself serves as the name, the count is 0 and there is no
            // next book, so callers get harmless answers and no exception.
            QCOMPARE(canon.nameOf("genesis"), QStringLiteral("genesis"));
            QCOMPARE(canon.chapterCount("genesis"), 0);
            QCOMPARE(canon.nextAfter("genesis"), std::nullopt);
            FixtureAssets assets;
            assets.write("bible/bible-index.json",
                         R"({"books": [{"id": "genesis", "name": "Genesis", "chapterCount": 5.0}]})");
            QVERIFY(!failureTextOf(canon.books()).isEmpty());
            // Genesis was named in the refused list, so this shows that nothing is kept from a
            // load that fails.
            QCOMPARE(canon.byId("genesis"), std::nullopt);
        }
        if (!QFile::exists(qEnvironmentVariable("LECTORIO_ASSETS") + "/bible/bible-index.json"))
            QSKIP("the canon has not been imported into this build tree");
        // The load succeeds even after the failure above, so a failed attempt is not remembered.
        const QList<CanonBook> books = runToEnd(canon.books());
        QCOMPARE(books.size(), 66);
        QCOMPARE(canon.nameOf("exodus"), QStringLiteral("Exodus"));
        QCOMPARE(canon.chapterCount("genesis"), 50);
        QCOMPARE(canon.chapterCount("revelation"), 22);
        // An unknown id still comes back as its own name once the canon is loaded.
        QCOMPARE(canon.nameOf("nowhere"), QStringLiteral("nowhere"));
        // The step to the next book crosses from the Old Testament into the New; the last book and
        // an unknown id have no next one.
        QCOMPARE(canon.nextAfter("malachi")->id, QStringLiteral("matthew"));
        QCOMPARE(canon.nextAfter("revelation"), std::nullopt);
        QCOMPARE(canon.nextAfter("nowhere"), std::nullopt);
    }
};

LECTORIO_TEST(BibleReferenceParserTest)
#include "bible_reference_parser_test.moc"
