/*
 * Reads a Bible index and a Bible book from JSON and checks both the values and the errors. Good
 * input is parsed by the small helper and compared field by field, while bad input goes through
 * failsAt, which wants a JsonError whose message begins with the path of the offending key. The
 * readers tested here are strict: a required key must be present with the right type, and one bad
 * entry deep in a list fails the whole record. Optional keys may be absent or null, and a default
 * then takes their place.
 */
#include "models/bible/bible_book_data.h"
#include "models/bible/bible_index.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

Json parsed(const char *text) { return json::parseObject(QByteArray(text)); }

// The reader must fail, its error starting with the path of the bad key.
template <typename Record> bool failsAt(const QByteArray &text, const QString &where)
{
    // Parsing happens inside the try as well, so a JsonError raised there is also held against the
    // expected path. An exception of another type is not caught and leaves the helper.
    try {
        (void)Record::fromJson(json::parseObject(text));
        // The caller sees only false, so the log is what tells a read that succeeded from one that
        // failed at another key.
        qWarning() << "read without failure";
        return false;
    } catch (const JsonError &error) {
        const QString message = QString::fromUtf8(error.what());
        // Only the beginning is compared, which leaves the wording after the path free to change.
        if (!message.startsWith(where))
            qWarning() << "failed elsewhere:" << message;
        return message.startsWith(where);
    }
}

} // namespace

class BibleTextModelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void indexReadsBooksInFileOrder()
    {
        // Matthew, with order 40, is listed before Genesis to show that the books are not sorted
        // by that field. The unknown key "extra" must be ignored.
        const BibleIndex index = BibleIndex::fromJson(parsed(R"({
            "id": "kjv", "translation": "King James Version", "extra": 1,
            "books": [
                {"id": "matthew", "name": "Matthew", "abbreviation": "Mat", "testament": "NT", "order": 40, "chapterCount": 28},
                {"id": "genesis", "name": "Genesis"}
            ]})"));
        QCOMPARE(index.id, QStringLiteral("kjv"));
        QCOMPARE(index.books.size(), 2);
        const BibleBookMeta &matthew = index.books[0];
        QCOMPARE(matthew.id, QStringLiteral("matthew"));
        QCOMPARE(matthew.abbreviation, QStringLiteral("Mat"));
        QCOMPARE(matthew.testament, QStringLiteral("NT"));
        QCOMPARE(matthew.order, 40);
        QCOMPARE(matthew.chapterCount, 28);
        // Genesis gives only id and name, the two keys a book cannot do without; the checks below
        // are the defaults of the others.
        const BibleBookMeta &genesis = index.books[1];
        QCOMPARE(genesis.name, QStringLiteral("Genesis"));
        QCOMPARE(genesis.abbreviation, QString());
        // A book that does not name its testament is placed in "OT".
        QCOMPARE(genesis.testament, QStringLiteral("OT"));
        QCOMPARE(genesis.order, 0);
        QCOMPARE(genesis.chapterCount, 0);
    }

    void emptyBookListIsAnEmptyIndex()
    {
        // The list may be empty but not missing or null, as the "null books" row further down
        // shows.
        const BibleIndex index = BibleIndex::fromJson(parsed(R"({"id":"web","translation":"WEB","books":[]})"));
        QCOMPARE(index.id, QStringLiteral("web"));
        QVERIFY(index.books.isEmpty());
    }

    void nullOptionalKeysTakeTheirDefaults()
    {
        // An explicit null must give the same defaults as an absent key, including "OT" for the
        // testament.
        const BibleBookMeta book = BibleBookMeta::fromJson(parsed(
            R"({"id":"ruth","name":"Ruth","abbreviation":null,"testament":null,"order":null,"chapterCount":null})"));
        QCOMPARE(book.abbreviation, QString());
        QCOMPARE(book.testament, QStringLiteral("OT"));
        QCOMPARE(book.order, 0);
        QCOMPARE(book.chapterCount, 0);
    }

    void badIndexesFail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("where");
        QTest::newRow("no translation") << QByteArray(R"({"id":"kjv","books":[]})") << "translation";
        QTest::newRow("translation not text") << QByteArray(R"({"id":"kjv","translation":1,"books":[]})") << "translation";
        QTest::newRow("no id") << QByteArray(R"({"translation":"K","books":[]})") << "id";
        // Null stands in for a default only on optional keys; on a required one it is an error.
        QTest::newRow("null books") << QByteArray(R"({"id":"kjv","translation":"K","books":null})") << "books";
        QTest::newRow("books not a list") << QByteArray(R"({"id":"kjv","translation":"K","books":{}})") << "books";
        // The path counts list entries from 0 and stops at the entry itself, since a plain string
        // has no key to name.
        QTest::newRow("book not an object")
            << QByteArray(R"({"id":"kjv","translation":"K","books":["genesis"]})") << "books[0]";
        QTest::newRow("book without name")
            << QByteArray(R"({"id":"kjv","translation":"K","books":[{"id":"genesis"}]})") << "books[0].name";
        // 2.0 is a real number in JSON, and the integer reader refuses it even though its value is
        // whole.
        QTest::newRow("real chapter count")
            << QByteArray(R"({"id":"kjv","translation":"K","books":[{"id":"a","name":"A","chapterCount":2.0}]})")
            << "books[0].chapterCount";
        // The first book is valid, so the expected index 1 shows that the path follows the failing
        // entry.
        QTest::newRow("quoted order")
            << QByteArray(R"({"id":"kjv","translation":"K","books":[{"id":"a","name":"A"},{"id":"b","name":"B","order":"3"}]})")
            << "books[1].order";
        // 4294967297 is 2 to the power 32 plus 1. Cut down to 32 bits it would become 1, a
        // believable order, so it has to be refused and not narrowed.
        QTest::newRow("order past int")
            << QByteArray(R"({"id":"kjv","translation":"K","books":[{"id":"a","name":"A","order":4294967297}]})")
            << "books[0].order";
        QTest::newRow("testament not text")
            << QByteArray(R"({"id":"kjv","translation":"K","books":[{"id":"a","name":"A","testament":false}]})")
            << "books[0].testament";
    }
    void badIndexesFail()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, where);
        QVERIFY(failsAt<BibleIndex>(text, where));
    }

    void bookReadsChaptersAndVersesAsWritten()
    {
        // Chapter 8 is given before chapter 2, and the verses begin at 36, so the list position is
        // not the chapter or verse number and code must look at the number field.
        const BibleBookData book = BibleBookData::fromJson(parsed(R"({
            "id": "acts", "name": "Acts", "translation": "web",
            "chapters": [
                {"number": 8, "verses": [
                    {"number": 36, "text": "As they went on the way..."},
                    {"number": 37, "text": "", "note": "Some manuscripts add this verse."},
                    {"number": 38, "text": "He commanded the chariot to stand still", "note": null}
                ]},
                {"number": 2, "verses": []}
            ]})"));
        QCOMPARE(book.id, QStringLiteral("acts"));
        QCOMPARE(book.chapters.size(), 2);
        const BibleChapterData &eight = book.chapters[0];
        QCOMPARE(eight.number, 8);
        QCOMPARE(eight.verses.size(), 3);
        QCOMPARE(eight.verses[0].number, 36);
        QVERIFY(!eight.verses[0].note);
        // Empty text is valid and is kept as a verse; only a missing or null text fails, as the
        // rows of badBooksFail_data show.
        QVERIFY(eight.verses[1].text.isEmpty());
        // The expected value is wrapped in an optional so that both sides of QCOMPARE have the
        // same type.
        QCOMPARE(eight.verses[1].note, std::optional<QString>(QStringLiteral("Some manuscripts add this verse.")));
        QCOMPARE(eight.verses[2].text, QStringLiteral("He commanded the chariot to stand still"));
        // A null note leaves the optional unset, just like the absent note of the first verse, and
        // does not become an empty string.
        QVERIFY(!eight.verses[2].note.has_value());
        QCOMPARE(book.chapters[1].number, 2);
        QVERIFY(book.chapters[1].verses.isEmpty());
    }

    void badBooksFail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("where");
        QTest::newRow("no name") << QByteArray(R"({"id":"a","translation":"k","chapters":[]})") << "name";
        QTest::newRow("no translation") << QByteArray(R"({"id":"a","name":"A","chapters":[]})") << "translation";
        QTest::newRow("no chapters") << QByteArray(R"({"id":"a","name":"A","translation":"k"})") << "chapters";
        // As with chapterCount in the index, 1.0 is not accepted as an integer.
        QTest::newRow("real chapter number")
            << QByteArray(R"({"id":"a","name":"A","translation":"k","chapters":[{"number":1.0,"verses":[]}]})")
            << "chapters[0].number";
        QTest::newRow("chapter without verses")
            << QByteArray(R"({"id":"a","name":"A","translation":"k","chapters":[{"number":1}]})")
            << "chapters[0].verses";
        // The note is optional, but when present it must be text or null. The valid verse before
        // it does not save the book: one wrong note fails the whole read.
        QTest::newRow("one bad verse")
            << QByteArray(R"({"id":"a","name":"A","translation":"k","chapters":[{"number":1,"verses":[
                   {"number":1,"text":"x"},{"number":2,"text":"y","note":7}]}]})")
            << "chapters[0].verses[1].note";
        QTest::newRow("verse without text")
            << QByteArray(R"({"id":"a","name":"A","translation":"k","chapters":[{"number":1,"verses":[{"number":1}]}]})")
            << "chapters[0].verses[0].text";
        // Null is refused here although it is allowed for the note of the same verse.
        QTest::newRow("null verse text")
            << QByteArray(R"({"id":"a","name":"A","translation":"k","chapters":[{"number":1,"verses":[{"number":1,"text":null}]}]})")
            << "chapters[0].verses[0].text";
    }
    void badBooksFail()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, where);
        // The template argument picks the reader, so the index and book tables share one helper.
        QVERIFY(failsAt<BibleBookData>(text, where));
    }

    void readerRejectsANonObject()
    {
        // An empty array and a JSON string are valid JSON values but not objects; the reader must
        // throw for both before it looks for any key.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)BibleVerseData::fromJson(Json::array()));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)BibleIndex::fromJson(Json("kjv")));
    }
};

LECTORIO_TEST(BibleTextModelsTest)
#include "bible_text_models_test.moc"
