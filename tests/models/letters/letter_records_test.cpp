/*
 * These tests pin the letter records: the catalogue row, the full body, the scripture reference,
 * the choice between a devotional and a theological kind, and the portrait lookup. The readers
 * demand their required keys and throw JsonError when one is missing or has the wrong type, while
 * optional keys stay unset. The kind is decided by topics first and by words in the title or
 * subcategory when the topics do not settle it. Each test builds its own records.
 */
#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_kind.h"
#include "models/letters/letter_library.h"
#include "support/json_object.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

using lectorio::test::obj;

// Fills in the fields that matter for the kind and leaves the rest at their defaults.
Letter letter(const QString &title, std::optional<QString> subcategory = {})
{
    Letter l;
    l.id = QStringLiteral("l1");
    l.title = title;
    l.subcategory = std::move(subcategory);
    return l;
}

} // namespace

class LetterRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsACatalogueRow()
    {
        // Unknown keys such as ref_type are ignored, and a null author_dates reads as unset.
        const auto l = Letter::fromJson(obj(R"({"id":"ignatius-romans","title":"To the Romans","author":"Ignatius",
            "author_dates":null,"year_written":107,"year_written_qualifier":"circa","tradition":"Patristic",
            "full_text_url":"","text_format":"json","source":"S","ref_type":"ignored"})"));
        QCOMPARE(l.id, QStringLiteral("ignatius-romans"));
        QVERIFY(!l.authorDates);
        QCOMPARE(l.yearWritten, std::optional<int>(107));
        QCOMPARE(l.source, std::optional<QString>(QStringLiteral("S")));
        // The row has no is_public_domain key, so true is the default.
        QVERIFY(l.isPublicDomain);
        // The qualifier goes before the year with its first letter raised.
        QCOMPARE(l.formattedYear(), std::optional<QString>(QStringLiteral("Circa 107")));
    }

    void catalogueRowFails_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The key full_text_url must be present, even though the row in the test above shows that
        // its text may be empty.
        QTest::newRow("no full_text_url") << QByteArray(R"({"id":"a","title":"T","author":"A","tradition":"P"})");
        QTest::newRow("no tradition") << QByteArray(R"({"id":"a","title":"T","author":"A","full_text_url":""})");
        // A year given as text is an error here and is not converted.
        QTest::newRow("year as text") << QByteArray(
            R"({"id":"a","title":"T","author":"A","tradition":"P","full_text_url":"","year_written":"107"})");
        QTest::newRow("flag as text") << QByteArray(
            R"({"id":"a","title":"T","author":"A","tradition":"P","full_text_url":"","is_public_domain":"no"})");
    }
    void catalogueRowFails()
    {
        QFETCH(QByteArray, text);
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)Letter::fromJson(json::parseObject(text)));
    }

    void formattedYear_data()
    {
        QTest::addColumn<std::optional<int>>("year");
        QTest::addColumn<std::optional<QString>>("qualifier");
        QTest::addColumn<std::optional<QString>>("label");
        // The column type is an optional QString, and QTest checks the type of each value streamed
        // into a row, so a typed empty value is needed where a bare nullopt would not match.
        const std::optional<QString> none;
        QTest::newRow("year alone") << std::optional<int>(1520) << none << std::optional<QString>("1520");
        // A qualifier means nothing without a year, so there is no label at all.
        QTest::newRow("no year") << std::optional<int>() << std::optional<QString>("circa") << none;
        // An empty qualifier must not leave a leading space before the year.
        QTest::newRow("empty qualifier") << std::optional<int>(200) << std::optional<QString>("")
                                         << std::optional<QString>("200");
    }
    void formattedYear()
    {
        QFETCH(std::optional<int>, year);
        QFETCH(std::optional<QString>, qualifier);
        QFETCH(std::optional<QString>, label);
        Letter l;
        l.yearWritten = year;
        l.yearWrittenQualifier = qualifier;
        QCOMPARE(l.formattedYear(), label);
    }

    void readsABody()
    {
        // Paragraph items that are not text are converted, so 2 and true become "2" and "true".
        // The second section shows that label and paragraphs are both optional.
        const auto body = LetterBody::fromJson(obj(R"({"id":"b","title":"T","author":"A","translator":"X",
            "year_written":107,"sections":[{"id":"s1","label":"I","paragraphs":["One",2,true]},{"id":"s2"}]})"));
        QCOMPARE(body.sections.size(), 2);
        QCOMPARE(body.sections[0].label, std::optional<QString>(QStringLiteral("I")));
        QCOMPARE(body.sections[0].paragraphs, (QStringList{"One", "2", "true"}));
        QVERIFY(body.sections[1].paragraphs.isEmpty());
        QVERIFY(!body.sections[1].label);
        QVERIFY(LetterBody::fromJson(obj(R"({"id":"b","title":"T","author":"A"})")).sections.isEmpty());

        // Sections are stricter than paragraphs: an item that is not an object fails the whole
        // body.
        QVERIFY_THROWS_EXCEPTION(
            JsonError, (void)LetterBody::fromJson(obj(R"({"id":"b","title":"T","author":"A","sections":[1]})")));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)LetterBody::fromJson(obj(R"({"id":"b","title":"T"})")));
    }

    void readsAScriptureRef()
    {
        const auto ref = LetterScriptureRef::fromJson(
            obj(R"({"letter_id":"l","book_id":"romans","chapter_start":5,"ref_type":"quote","source":"x"})"));
        QVERIFY(!ref.verseStart && !ref.chapterEnd && !ref.verseEnd && !ref.sectionId);
        QVERIFY(ref.covers(QStringLiteral("romans"), 5, 1));
        // With no verse given, the reference covers the entire chapter, and the verse number is
        // not checked against the chapter's real length.
        QVERIFY(ref.covers(QStringLiteral("romans"), 5, 999));
        QVERIFY(!ref.covers(QStringLiteral("romans"), 6, 1));
        // A letter and a book are not enough to make a reference; the keys left out here cannot
        // all be defaulted.
        QVERIFY_THROWS_EXCEPTION(JsonError,
                                 (void)LetterScriptureRef::fromJson(obj(R"({"letter_id":"l","book_id":"romans"})")));
    }

    void kindByTopicsThenWords_data()
    {
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<QString>>("subcategory");
        QTest::addColumn<bool>("devotional");
        const std::optional<QString> none;
        // Prayer counts as devotional and trinity does not, so the score is 1 to 1 and the title
        // decides. "On the Trinity" has no devotional word.
        QTest::newRow("tie falls back to words, none")
            << QStringList{"prayer", "trinity"} << QStringLiteral("On the Trinity") << none << false;
        // The same tie with "Prayer" in the title goes the other way.
        QTest::newRow("tie falls back to words, prayer")
            << QStringList{"prayer", "trinity"} << QStringLiteral("On Prayer") << none << true;
        // Topics win 2 to 1, so the kind is devotional although the title offers no devotional
        // word.
        QTest::newRow("two devotional beat one other")
            << QStringList{"prayer", "suffering", "trinity"} << QStringLiteral("Against Heresies") << none << true;
        // The reverse case: the topics stand at 0 to 2, so "Comfort" in the title is not allowed
        // to change the result.
        QTest::newRow("more other topics")
            << QStringList{"trinity", "christology"} << QStringLiteral("Comfort") << none << false;
        // With no topics the score is 0 to 0, which is also a tie. The subcategory is searched
        // along with the title, and case is ignored.
        QTest::newRow("no topics, Pastoral subcategory")
            << QStringList{} << QStringLiteral("To Polycarp") << std::optional<QString>("PASTORAL letters") << true;
        // A longer form such as "Comforting" is enough to count as a devotional word.
        QTest::newRow("no topics, Comforting in title")
            << QStringList{} << QStringLiteral("A Comforting Word") << none << true;
        QTest::newRow("no topics, plain") << QStringList{} << QStringLiteral("To the Magnesians") << none << false;
    }
    void kindByTopicsThenWords()
    {
        QFETCH(QStringList, topics);
        QFETCH(QString, title);
        QFETCH(std::optional<QString>, subcategory);
        QFETCH(bool, devotional);
        QCOMPARE(toString(letterKindFor(letter(title, subcategory), topics)),
                 toString(devotional ? LetterKind::devotional : LetterKind::theology));
    }

    void libraryLooksUpPortraits()
    {
        LetterLibrary library;
        // Portraits are keyed by letter id, not by author, so each letter needs an entry of its
        // own.
        library.portraits.insert(QStringLiteral("l1"), QStringLiteral("/data/portraits/ignatius.jpg"));
        QCOMPARE(library.portraitPathForLetter(QStringLiteral("l1")),
                 std::optional<QString>(QStringLiteral("/data/portraits/ignatius.jpg")));
        // An id without a portrait gives an unset value and not an empty path, so callers can tell
        // the two apart.
        QVERIFY(!library.portraitPathForLetter(QStringLiteral("l2")));
        QCOMPARE(toString(LetterKind::theology), QStringLiteral("LetterKind.theology"));
    }
};

LECTORIO_TEST(LetterRecordsTest)
#include "letter_records_test.moc"
