/*
 * Reads the Bible files among the assets through the models' own fromJson functions and compares
 * them with known facts: book order, chapter counts and the wording of chosen verses. Each
 * translation has an index that names its books, and an id found there leads to a book file whose
 * path is built from translation and book id, so index, folder and file have to agree. The tests
 * share no state; each loads the files it needs.
 */
#include "config/app_paths.h"
#include "models/bible/bible_book_data.h"
#include "models/bible/bible_index.h"
#include "services/bible/bible_book_table.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

using namespace lectorio;

namespace {

Json readAsset(const QString &relative)
{
    QFile file(assetPath(relative));
    // A missing file throws instead of giving an empty object, so the failure names the asset and
    // not some field looked up later.
    if (!file.open(QIODevice::ReadOnly))
        throw JsonError("missing asset " + relative);
    return json::parseObject(file.readAll());
}

BibleBookData readBook(const QString &translation, const QString &book)
{
    return BibleBookData::fromJson(
        readAsset(QStringLiteral("bible/translations/%1/books/%2.json").arg(translation, book)));
}

// Finds chapter and verse by their stored numbers, not by position. A miss gives a null string,
// which then fails the caller's check on the text.
QString verseText(const BibleBookData &book, int chapter, int verse)
{
    for (const auto &c : book.chapters)
        if (c.number == chapter)
            for (const auto &v : c.verses)
                if (v.number == verse)
                    return v.text;
    return {};
}

} // namespace

// Reads what the importer made of the installed SWORD modules.
class BibleImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void indexesNameEveryBookOfTheTable_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::newRow("kjv") << "kjv";
        QTest::newRow("web") << "web";
    }
    void indexesNameEveryBookOfTheTable()
    {
        QFETCH(QString, translation);
        const BibleIndex index =
            BibleIndex::fromJson(readAsset(QStringLiteral("bible/translations/%1/index.json").arg(translation)));
        QCOMPARE(index.id, translation);
        QCOMPARE(index.books.size(), 66);
        QCOMPARE(index.books.first().id, QStringLiteral("genesis"));
        QCOMPARE(index.books.last().id, QStringLiteral("revelation"));
        for (const auto &meta : index.books) {
            // The book table has to know the id, and the count in the index has to equal the
            // chapters in the book file, which is read for each of the 66 books.
            QVERIFY2(bibleBookPosition(meta.id).has_value(), qPrintable(meta.id));
            QVERIFY(meta.chapterCount > 0);
            const BibleBookData book = readBook(translation, meta.id);
            QCOMPARE(book.chapters.size(), meta.chapterCount);
        }
    }

    void knownVersesReadAsPrinted()
    {
        const BibleBookData john = readBook(QStringLiteral("kjv"), QStringLiteral("john"));
        QCOMPARE(verseText(john, 3, 16),
                 QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever "
                                "believeth in him should not perish, but have everlasting life."));
        QCOMPARE(readBook(QStringLiteral("kjv"), QStringLiteral("genesis")).chapters.size(), 50);
        const BibleBookData psalms = readBook(QStringLiteral("kjv"), QStringLiteral("psalms"));
        // Lists count from 0, so index 118 holds Psalm 119; its 176 verses show that the longest
        // chapter came through complete.
        QCOMPARE(psalms.chapters.at(118).number, 119);
        QCOMPARE(psalms.chapters.at(118).verses.size(), 176);
        QVERIFY(verseText(psalms, 3, 1).startsWith(QStringLiteral("[A Psalm of David, when he fled from Absalom his son.] LORD, how are they")));
        // WEB titles Psalm 23, so its superscription leads the first verse.
        const QString web = verseText(readBook(QStringLiteral("web"), QStringLiteral("psalms")), 23, 1);
        QVERIFY2(web.endsWith(QStringLiteral("] Yahweh is my shepherd; I shall lack nothing.")), qPrintable(web));
        QVERIFY(web.startsWith(QLatin1Char('[')));
    }

    void verseTextIsPlain()
    {
        const BibleBookData genesis = readBook(QStringLiteral("kjv"), QStringLiteral("genesis"));
        for (const auto &chapter : genesis.chapters)
            for (const auto &verse : chapter.verses) {
                // Markup brackets and the pilcrow (U+00B6) must not survive the import; the checks
                // below also refuse outer blanks and double spaces, which removed marks could
                // leave behind.
                QVERIFY2(!verse.text.contains(QLatin1Char('<')) && !verse.text.contains(QChar(0x00B6)),
                         qPrintable(verse.text));
                QVERIFY(verse.text == verse.text.trimmed());
                QVERIFY(!verse.text.contains(QStringLiteral("  ")));
            }
        QVERIFY(verseText(genesis, 2, 4).contains(QStringLiteral("LORD God")));
    }

    void canonFileListsTheBooksInOrder()
    {
        const Json canon = readAsset(QStringLiteral("bible/bible-index.json"));
        const auto books = json::requireArray(canon, "books");
        QCOMPARE(books.size(), 66u);
        QCOMPARE(json::requireString(books.at(0), "id"), QStringLiteral("genesis"));
        // Positions are zero-based: 18 is Psalms with its 150 chapters, 21 the Song of Solomon.
        QCOMPARE(json::requireInt(books.at(18), "chapterCount"), 150);
        QCOMPARE(json::requireString(books.at(21), "id"), QStringLiteral("song-of-solomon"));
        QVERIFY(books.at(0).contains("name"));
    }
};

LECTORIO_TEST(BibleImportTest)
#include "bible_import_test.moc"
