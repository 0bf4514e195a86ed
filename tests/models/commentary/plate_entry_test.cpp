/*
 * These tests pin how a plate entry is read from JSON and which display texts it derives:
 * reference position, thumbnail path, credit line, licence link, provenance and collection name.
 * Qt Test calls each slot, and a slot with a matching _data function runs once per row, fetching
 * its columns by name. Parsing tests go through fromJson or parseRef, while the display tests fill
 * in a bare entry by hand, so they do not depend on the JSON reader. The slots share no state, so
 * their order does not matter.
 */
#include "models/commentary/plate_entry.h"
#include "support/json_object.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

using lectorio::test::obj;

// Sets just the two fields that the credit line is built from and leaves the others at their
// defaults.
PlateEntry plate(const QString &artist, const QString &dateText)
{
    PlateEntry p;
    p.artist = artist;
    p.dateText = dateText;
    return p;
}

} // namespace

class PlateEntryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseRef_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<int>("chapter");
        // An unset verse and a verse of 0 are different results, so the column holds an optional,
        // and its type must match the QFETCH below exactly.
        QTest::addColumn<std::optional<int>>("verse");
        QTest::newRow("chapter and verse") << QStringLiteral("Genesis 22:10") << 22 << std::optional<int>(10);
        // The leading 1 belongs to the book name. Reading from the end of the text, after
        // trimming, finds 3 as the chapter.
        QTest::newRow("chapter alone, trailing space") << QStringLiteral(" 1 Kings 3  ") << 3 << std::optional<int>();
        QTest::newRow("no trailing digits") << QStringLiteral("Genesis") << 0 << std::optional<int>();
        // The last number is 3 and a dash, not a colon, stands before it, so 3 becomes the chapter
        // and no verse is set.
        QTest::newRow("verse range reads the last number")
            << QStringLiteral("Genesis 1:1-3") << 3 << std::optional<int>();
        // Digits that overflow an int give chapter 0, the same result as a reference with no
        // digits.
        QTest::newRow("chapter beyond int") << QStringLiteral("Psalm 99999999999") << 0 << std::optional<int>();
    }
    void parseRef()
    {
        QFETCH(QString, ref);
        QFETCH(int, chapter);
        QFETCH(std::optional<int>, verse);
        const auto position = PlateEntry::parseRef(ref);
        QCOMPARE(position.chapter, chapter);
        QCOMPARE(position.verse, verse);
    }

    void readsAnEntry()
    {
        // The year is text here and still reads as 1650. The reference is trimmed and split during
        // reading, which fills chapter 14 and verse 21.
        const auto p = PlateEntry::fromJson(obj(R"({"ref":" Exodus 14:21 ","book_id":"exodus","title":" The Red Sea ",
            "artist":"A","year":"1650","source":"met","source_id":"437","period":"Baroque",
            "image_full":"","image_web":"web.jpg"})"));
        QCOMPARE(p.ref, QStringLiteral("Exodus 14:21"));
        QCOMPARE(p.chapter, 14);
        QCOMPARE(p.verse, std::optional<int>(21));
        QCOMPARE(p.title, QStringLiteral("The Red Sea"));
        QCOMPARE(p.year, std::optional<int>(1650));
        // The JSON has no licence key, so this is the default.
        QCOMPARE(p.licence, QStringLiteral("Public domain"));
        // "image_full" wins when present, even empty.
        QVERIFY(p.image.isEmpty());
        QCOMPARE(p.thumbAsset(), QStringLiteral("assets/plates/thumbs/met-437.jpg"));
        // Source and id are joined into one file name, as in met-437.jpg, so a slash, a backslash
        // or a ".." in either part must give no path at all instead of one that leaves the thumbs
        // folder.
        for (const auto &[source, id] : {std::pair{"", "437"}, std::pair{"met", ""}, std::pair{"..", "x"},
                                         std::pair{"met", "../../secret"}, std::pair{"a/b", "1"}, std::pair{"met", "a\\b"}}) {
            PlateEntry unsafe = p;
            unsafe.source = QString::fromUtf8(source);
            unsafe.sourceId = QString::fromUtf8(id);
            QVERIFY2(unsafe.thumbAsset().isEmpty(), id);
        }
        QCOMPARE(p.collection(), QStringLiteral("The Metropolitan Museum of Art"));

        // Without image_full the web image is used, trimmed. A fractional year is cut, not
        // rounded: 1650.7 gives 1650.
        const auto web = PlateEntry::fromJson(obj(R"({"image_web":" w.jpg ","year":1650.7})"));
        QCOMPARE(web.image, QStringLiteral("w.jpg"));
        QCOMPARE(web.year, std::optional<int>(1650));
        // Year text that is not a plain number leaves the year unset and does not fail the entry.
        QVERIFY(!PlateEntry::fromJson(obj(R"({"year":"c. 1650"})")).year);

        // Text fields are stricter than the year: a number or a list in their place throws
        // JsonError.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)PlateEntry::fromJson(obj(R"({"title":5})")));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)PlateEntry::fromJson(obj(R"({"ref":["Genesis 1"]})")));
    }

    void credit_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("credit");
        QTest::newRow("year stays") << QStringLiteral("Rembrandt") << QStringLiteral("1635")
                                    << QStringLiteral("Rembrandt, 1635");
        // A rejected date text is dropped whole, so even the usable 1635 goes, and no comma is
        // left behind the artist.
        QTest::newRow("according to dropped")
            << QStringLiteral("Rembrandt") << QStringLiteral("1635 according to EXIF data")
            << QStringLiteral("Rembrandt");
        QTest::newRow("clock time dropped")
            << QStringLiteral("Rembrandt") << QStringLiteral("12 May 2011, 14:03:22") << QStringLiteral("Rembrandt");
        QTest::newRow("machine date dropped")
            << QStringLiteral("Rembrandt") << QStringLiteral("2011-05-12") << QStringLiteral("Rembrandt");
        QTest::newRow("epoch dropped") << QStringLiteral("Rembrandt") << QStringLiteral("1 January 1970")
                                       << QStringLiteral("Rembrandt");
        QTest::newRow("Unknown") << QStringLiteral("Unknown") << QString() << QStringLiteral("Unknown maker");
        // A blank artist is treated like "Unknown", and the date is still appended.
        QTest::newRow("blank") << QStringLiteral("  ") << QStringLiteral("c. 1500")
                               << QStringLiteral("Unknown maker, c. 1500");
        // The match on "Unknown" is case-sensitive, so this name passes through unchanged.
        QTest::newRow("lower-case unknown stays")
            << QStringLiteral("unknown") << QString() << QStringLiteral("unknown");
    }
    void credit()
    {
        QFETCH(QString, artist);
        QFETCH(QString, dateText);
        QFETCH(QString, credit);
        QCOMPARE(plate(artist, dateText).credit(), credit);
    }

    void licenceLinks_data()
    {
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("url");
        QTest::newRow("by-sa 3.0") << QStringLiteral("CC BY-SA 3.0")
                                   << QStringLiteral("https://creativecommons.org/licenses/by-sa/3.0/");
        // A version without a link of its own uses the 4.0 page, while 3.0 and 2.0 above and below
        // keep theirs.
        QTest::newRow("2.5 falls to 4.0")
            << QStringLiteral("CC BY 2.5") << QStringLiteral("https://creativecommons.org/licenses/by/4.0/");
        QTest::newRow("space sa 2.0") << QStringLiteral("cc by sa 2.0")
                                      << QStringLiteral("https://creativecommons.org/licenses/by-sa/2.0/");
        QTest::newRow("public domain") << QStringLiteral("Public domain") << QString();
        // The version number in the text does not produce a link; CC0 gives an empty URL just as
        // public domain does.
        QTest::newRow("cc0") << QStringLiteral("CC0 1.0") << QString();
    }
    void licenceLinks()
    {
        QFETCH(QString, licence);
        QFETCH(QString, url);
        PlateEntry p;
        p.licence = licence;
        QCOMPARE(p.licenceUrl(), url);
    }

    void provenanceAndCollections()
    {
        PlateEntry p;
        // Each step adds one field to the same entry. Missing parts leave no stray separator, and
        // the medium goes before the culture with its first letter raised.
        QVERIFY(p.provenance().isEmpty());
        p.culture = QStringLiteral("Dutch");
        QCOMPARE(p.provenance(), QStringLiteral("Dutch"));
        p.medium = QStringLiteral("oil on canvas");
        QCOMPARE(p.provenance(), QStringLiteral("Oil on canvas \u00b7 Dutch"));
        p.source = QStringLiteral("aic");
        QCOMPARE(p.collection(), QStringLiteral("Art Institute of Chicago"));
        // A source code with no known collection name is shown as it stands.
        p.source = QStringLiteral("rijks");
        QCOMPARE(p.collection(), QStringLiteral("rijks"));
    }
};

LECTORIO_TEST(PlateEntryTest)
#include "plate_entry_test.moc"
