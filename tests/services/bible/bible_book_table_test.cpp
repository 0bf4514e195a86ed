/*
 * Checks the fixed table of the 66 Bible books and what is looked up in it or built from it: USFM
 * codes, abbreviations and the list of canonical books. The book id, such as "1-samuel", is the
 * key that ties these together, and the table's order decides each book's number and testament.
 * The lookups differ in how strict they are about case and aliases, and the rows pin those
 * differences down. No test needs fixture files or a loading step.
 */
#include "services/bible/online/api_bible_book_codes.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/bible_canonical_books.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;

class BibleBookTableTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableHoldsTheCanonInOrder()
    {
        const auto table = bibleBookTable();
        QCOMPARE(int(table.size()), 66);
        QCOMPARE(QLatin1String(table.front().id), QLatin1String("genesis"));
        // Indexes 38 and 39 are the seam between the testaments: 39 books up to Malachi, then 27
        // from Matthew on.
        QCOMPARE(QLatin1String(table[38].id), QLatin1String("malachi"));
        QCOMPARE(QLatin1String(table[39].id), QLatin1String("matthew"));
        QCOMPARE(QLatin1String(table.back().id), QLatin1String("revelation"));
        // A set drops duplicates, so 66 entries left in each proves that no id and no code occurs
        // twice.
        QSet<QString> ids, codes;
        for (const auto &entry : table) {
            ids.insert(QLatin1String(entry.id));
            codes.insert(QLatin1String(entry.usfm));
        }
        QCOMPARE(ids.size(), 66);
        QCOMPARE(codes.size(), 66);
    }

    void usfmCodes_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("code");
        QTest::newRow("genesis") << "genesis" << "GEN";
        // The code lookup ignores case, unlike the abbreviation lookup tested further down.
        QTest::newRow("upper case") << "GENESIS" << "GEN";
        QTest::newRow("mixed case") << "Genesis" << "GEN";
        QTest::newRow("numbered") << "1-samuel" << "1SA";
        QTest::newRow("song") << "song-of-solomon" << "SNG";
        QTest::newRow("ezekiel") << "ezekiel" << "EZK";
        QTest::newRow("joel") << "joel" << "JOL";
        QTest::newRow("mark") << "mark" << "MRK";
        QTest::newRow("john") << "john" << "JHN";
        QTest::newRow("philippians") << "philippians" << "PHP";
        QTest::newRow("revelation") << "revelation" << "REV";
        // "song-of-songs" is known to the abbreviations but has no code; only "song-of-solomon"
        // gives SNG.
        QTest::newRow("alias has none") << "song-of-songs" << "";
        // The id is "1-samuel"; the display name with its space is not accepted in its place.
        QTest::newRow("name is not an id") << "1 Samuel" << "";
        QTest::newRow("empty") << "" << "";
    }
    void usfmCodes()
    {
        QFETCH(QString, bookId);
        QFETCH(QString, code);
        // A missing code is turned into an empty string, so an empty expected value in a row means
        // that the lookup found nothing.
        QCOMPARE(usfmCodeForBookId(bookId).value_or(QString()), code);
    }

    void abbreviations_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("abbreviation");
        QTest::newRow("judges") << "judges" << "Judg";
        QTest::newRow("ruth") << "ruth" << "Rth";
        QTest::newRow("song-of-solomon") << "song-of-solomon" << "SS";
        // The alias is accepted here and shares its abbreviation with "song-of-solomon".
        QTest::newRow("song-of-songs") << "song-of-songs" << "SS";
        QTest::newRow("zechariah") << "zechariah" << "Zch";
        QTest::newRow("john") << "john" << "Jn";
        // Case matters in this lookup: "john" gives Jn, while "John" gives nothing.
        QTest::newRow("matched exactly") << "John" << "";
        QTest::newRow("unknown") << "tobit" << "";
    }
    void abbreviations()
    {
        QFETCH(QString, bookId);
        QFETCH(QString, abbreviation);
        QCOMPARE(bibleBookAbbreviation(bookId).value_or(QString()), abbreviation);
    }

    void canonicalBooksAreBuiltFromTheTable()
    {
        const QList<BibleBookMeta> &books = kCanonicalBooks();
        QCOMPARE(books.size(), 66);
        // Comparing addresses shows that each call returns the same list, so references into it
        // stay usable between calls.
        QCOMPARE(&books, &kCanonicalBooks());
        for (int i = 0; i < books.size(); ++i) {
            // The order counts from 1 while the index counts from 0: Matthew stands at index 39
            // and has order 40.
            QCOMPARE(books[i].order, i + 1);
            // The count is 0 for every book in this list, so it must not be taken for a real
            // number of chapters.
            QCOMPARE(books[i].chapterCount, 0);
            QCOMPARE(books[i].testament, i < 39 ? QStringLiteral("OT") : QStringLiteral("NT"));
            QCOMPARE(books[i].id, QLatin1String(bibleBookTable()[std::size_t(i)].id));
        }
        // Returns a copy of the book with this id, or a default entry whose id is empty, which the
        // last check below relies on.
        const auto byId = [&](const char *id) {
            for (const auto &book : books)
                if (book.id == QLatin1String(id))
                    return book;
            return BibleBookMeta{};
        };
        QCOMPARE(byId("1-samuel").name, QStringLiteral("1 Samuel"));
        // The expected name is the id with spaces for hyphens and each word capitalised, hence the
        // capital in "Of".
        QCOMPARE(byId("song-of-solomon").name, QStringLiteral("Song Of Solomon"));
        QCOMPARE(byId("song-of-solomon").abbreviation, QStringLiteral("SS"));
        QCOMPARE(byId("genesis").name, QStringLiteral("Genesis"));
        QCOMPARE(byId("malachi").testament, QStringLiteral("OT"));
        QCOMPARE(byId("matthew").testament, QStringLiteral("NT"));
        QCOMPARE(byId("matthew").order, 40);
        QVERIFY(byId("song-of-songs").id.isEmpty());
    }
};

LECTORIO_TEST(BibleBookTableTest)
#include "bible_book_table_test.moc"
