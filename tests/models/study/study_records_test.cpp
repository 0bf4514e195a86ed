/*
 * Checks the records that study data is made of: their JSON keys, defaults, failure messages,
 * enumeration names, verse coverage and copies with changed fields. The round trip and failure
 * tables carry a callable in each row, so one slot can drive different record types. Rows that
 * should succeed run a round trip check, while rows that should fail run a plain reader whose
 * exception text is compared. The other slots test one behaviour each. What the slots share is
 * constant, so they do not depend on their order.
 */
#include "models/study/bible_passage.h"
#include "models/study/markup.h"
#include "models/study/personal_hymn_ref.h"
#include "models/study/personal_letter_ref.h"
#include "models/study/reference_link.h"
#include "models/study/study_note.h"
#include "models/study/topic.h"
#include "models/study/verse_note.h"
#include "support/test_registry.h"

#include <QSet>
#include <QFloat16>
#include <QTest>

#include <functional>

using namespace lectorio;

namespace {

QStringList keysOf(const Json &object)
{
    QStringList keys;
    // items() walks the object in its own order, so the result can be compared with the expected
    // write order.
    for (const auto &item : object.items())
        keys << QString::fromStdString(item.key());
    return keys;
}

// Reads `text` as T, writes it, and checks the written keys and that the
// written form (also after a text round trip) reads back equal.
template <typename T> void checkRoundTrip(const QByteArray &text, const QStringList &keys)
{
    // This record is the standard for the later comparisons. The input text is not compared with
    // the output, because it may leave out keys that the writer adds.
    const T record = T::fromJson(json::parseObject(text));
    const Json written = record.toJson();
    // A failing QCOMPARE ends this helper and not the slot that called it. That is enough as long
    // as the check is the last step of the slot.
    QCOMPARE(keysOf(written), keys);
    QVERIFY(T::fromJson(written) == record);
    // This pass goes through UTF-8 text, so a value that survives as a Json object but changes
    // when printed or parsed is caught too.
    QVERIFY(T::fromJson(json::parseObject(json::dumpUtf8(written))) == record);
    // Comparing the JSON as well catches a difference that operator== might overlook.
    QCOMPARE(T::fromJson(written).toJson(), written);
}

using Check = std::function<void(const QByteArray &)>;

// Fixes the record type at compile time and hides it behind Check, so rows for different records
// fit in one column. The keys are captured by value, because the list passed in may be a temporary
// that is gone by the time the row runs.
template <typename T> Check roundTripOf(QStringList keys)
{
    return [keys](const QByteArray &text) { checkRoundTrip<T>(text, keys); };
}

// The record is dropped because the caller wants only the exception. Nothing is caught here, so a
// JsonError reaches the slot unchanged.
template <typename T> Check readerOf()
{
    return [](const QByteArray &text) { (void)T::fromJson(json::parseObject(text)); };
}

// The key lists are in write order and include keys whose value is written as null. A new field
// must be added at the place where its writer emits it, or the round trips of that record fail.
const QStringList kReferenceKeys{"book", "chapter", "verseStart", "verseEnd"};
const QStringList kPassageKeys{"id", "reference", "text", "verses", "translationId"};
const QStringList kTopicKeys{"id", "name", "color", "description", "isCustom", "passageCount", "createdAt", "updatedAt"};
const QStringList kLinkKeys{"id", "fromPassageId", "toPassageId", "type", "note", "createdAt", "fromVerseNoteId", "toVerseNoteId"};
const QStringList kStudyNoteKeys{"id", "passageId", "title", "content", "topicIds", "createdAt", "updatedAt"};
const QStringList kVerseNoteKeys{"id", "title", "content", "topicIds", "createdAt", "updatedAt"};
const QStringList kAppearanceKeys{"id", "noteId", "verses", "createdAt"};
const QStringList kSelectionKeys{"startIndex", "endIndex", "text", "verseIndex", "verseEndIndex", "startWordIndex", "endWordIndex", "verseWordCounts"};
// Nineteen keys, the number that optionalKeysTakeTheirDefaults expects even from a markup with few
// keys given.
const QStringList kMarkupKeys{"id", "passageId", "type", "color", "createdAt", "selection", "connectedSelection",
                              "connectedLabel", "position", "startPosition", "endPosition", "label", "style",
                              "animation", "fill", "translationId", "bookId", "chapter", "chapterVerseCount"};
const QStringList kHymnRefKeys{"id", "hymnId", "bookId", "chapterStart", "verseStart", "chapterEnd", "verseEnd", "createdAt"};

// Gives a value for all nineteen markup keys, so that a field lost in a round trip or a copy can
// be noticed. The translation is bsb and not the default kjv, fill is true and not the default
// false, and the three positions hold different numbers so that a mix-up between them shows.
const QByteArray kFullMarkup = R"({"id":"mark-1700000000000","passageId":"john_3_16","type":"connection",
 "color":"#FFAA00","createdAt":1700000000000,
 "selection":{"startIndex":0,"endIndex":9,"text":"For God so","verseIndex":16,"verseEndIndex":17,
              "startWordIndex":0,"endWordIndex":2,"verseWordCounts":[25,21]},
 "connectedSelection":{"startIndex":3,"endIndex":8,"text":"world","verseIndex":16},
 "connectedLabel":"love","position":{"start":1,"end":2},"startPosition":{"start":3,"end":4},
 "endPosition":{"start":5,"end":6},"label":"gospel","style":"dashed","animation":"glowPulse","fill":true,
 "translationId":"bsb","bookId":"john","chapter":3,"chapterVerseCount":36})";

} // namespace

// Needed for the Check columns. The macro specialises a template of Qt's global namespace, so it
// has to stand outside the unnamed namespace above.
Q_DECLARE_METATYPE(Check)

class StudyRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs a slot with its _data slot by name and runs it once for each row added there.
    // Renaming one of the two therefore means renaming the other.
    void roundTrips_data();
    void roundTrips();
    void brokenRecordsFailWhole_data();
    void brokenRecordsFailWhole();
    void optionalKeysTakeTheirDefaults();
    void enumerationNamesMatchExactly_data();
    void enumerationNamesMatchExactly();
    void unknownNamesReadAsDefaultsAndWriteTheirNames();
    void everyReferenceTypeHasItsNameAndLabel();
    void selectionCoversVerses_data();
    void selectionCoversVerses();
    void wordCountsBelongToTheLowerVerse();
    void markupCopyWithKeepsWhatIsNotGiven();
    void linkCopyWithTellsClearFromKeep();
    void noteAndTopicCopiesKeepTheirIdentity();
    void verseRefsAreValueKeys();
    void sectionKeysOfLetterLinks();
};

void StudyRecordsTest::roundTrips_data()
{
    // Columns must exist before the first row is added, and each row streams its cells in the
    // order of the columns.
    QTest::addColumn<Check>("check");
    QTest::addColumn<QByteArray>("text");
    // verseEnd is not in the text but is in the expected keys, so the writer must emit it even for
    // a single verse.
    QTest::newRow("reference single verse") << roundTripOf<BibleReference>(kReferenceKeys)
        << QByteArray(R"({"book":"John","chapter":3,"verseStart":16})");
    QTest::newRow("reference range") << roundTripOf<BibleReference>(kReferenceKeys)
        << QByteArray(R"({"book":"Romans","chapter":8,"verseStart":28,"verseEnd":30})");
    // The first verse leaves out verseEnd and the second gives it as null, so the row has both
    // spellings of an open end.
    QTest::newRow("passage with verses") << roundTripOf<BiblePassage>(kPassageKeys)
        << QByteArray(R"({"id":"romans_8_28-29","reference":{"book":"Romans","chapter":8,"verseStart":28,"verseEnd":29},
            "text":"And we know... For whom","translationId":"web","verses":[
            {"id":"romans_8_28-29-28","reference":{"book":"Romans","chapter":8,"verseStart":28},"text":"And we know"},
            {"id":"romans_8_28-29-29","reference":{"book":"Romans","chapter":8,"verseStart":29,"verseEnd":null},"text":"For whom"}]})");
    QTest::newRow("passage without translation or verses") << roundTripOf<BiblePassage>(kPassageKeys)
        << QByteArray(R"({"id":"john_3_16","reference":{"book":"John","chapter":3,"verseStart":16},"text":"For God","verses":[]})");
    QTest::newRow("topic with description") << roundTripOf<Topic>(kTopicKeys)
        << QByteArray(R"({"id":"topic-1","name":"Grace","color":"#112233","description":"Unmerited favour",
            "isCustom":true,"passageCount":4,"createdAt":1,"updatedAt":2})");
    // Zero is a valid count and a valid time here, and the description may be null.
    QTest::newRow("topic without description") << roundTripOf<Topic>(kTopicKeys)
        << QByteArray(R"({"id":"trinity","name":"Trinity","color":"#445566","description":null,
            "isCustom":false,"passageCount":0,"createdAt":0,"updatedAt":0})");
    QTest::newRow("link with everything") << roundTripOf<ReferenceLink>(kLinkKeys)
        << QByteArray(R"({"id":"ref-1","fromPassageId":"a","toPassageId":"b","type":"otBackground","note":"see",
            "createdAt":5,"fromVerseNoteId":"vn-1","toVerseNoteId":"vn-2"})");
    // The note and both verse note ids are missing from the text, yet all eight keys must be
    // written.
    QTest::newRow("link bare") << roundTripOf<ReferenceLink>(kLinkKeys)
        << QByteArray(R"({"id":"ref-2","fromPassageId":"a","toPassageId":"b","type":"disputed","createdAt":5})");
    QTest::newRow("study note") << roundTripOf<StudyNote>(kStudyNoteKeys)
        << QByteArray(R"({"id":"note-1","passageId":"john_3_16","title":"Love","content":"note body",
            "topicIds":["grace","love"],"createdAt":1,"updatedAt":3})");
    QTest::newRow("verse note edited") << roundTripOf<VerseNote>(kVerseNoteKeys)
        << QByteArray(R"({"id":"vn-1","title":"T","content":"C","topicIds":["x"],"createdAt":1,"updatedAt":9})");
    // Neither topicIds nor updatedAt is given. Both are optional for a verse note, though a study
    // note needs them.
    QTest::newRow("verse note never edited") << roundTripOf<VerseNote>(kVerseNoteKeys)
        << QByteArray(R"({"id":"vn-2","title":"T","content":"C","createdAt":1})");
    QTest::newRow("appearance") << roundTripOf<VerseNoteAppearance>(kAppearanceKeys)
        << QByteArray(R"({"id":"app-1","noteId":"vn-1","createdAt":4,
            "verses":[{"bookId":"john","chapter":3,"verse":16},{"bookId":"john","chapter":3,"verse":17}]})");
    // The end verse 3 lies below the start verse 5, as in a backward selection, and the three word
    // counts fit verses 3, 4 and 5.
    QTest::newRow("selection full") << roundTripOf<TextSelection>(kSelectionKeys)
        << QByteArray(R"({"startIndex":0,"endIndex":4,"text":"word","verseIndex":5,"verseEndIndex":3,
            "startWordIndex":1,"endWordIndex":2,"verseWordCounts":[4,9,3]})");
    QTest::newRow("selection empty word counts") << roundTripOf<TextSelection>(kSelectionKeys)
        << QByteArray(R"({"startIndex":0,"endIndex":4,"text":"word","verseIndex":5,"verseWordCounts":[]})");
    QTest::newRow("markup full") << roundTripOf<Markup>(kMarkupKeys) << kFullMarkup;
    QTest::newRow("markup minimal") << roundTripOf<Markup>(kMarkupKeys)
        << QByteArray(R"({"id":"m","type":"highlight","color":"#FFFF00","createdAt":1})");
    // The enumeration has a none of its own, so the name none and a missing animation are two
    // different inputs. The row above has the missing key.
    QTest::newRow("markup animation none") << roundTripOf<Markup>(kMarkupKeys)
        << QByteArray(R"({"id":"m","type":"ink","color":"#FFFF00","createdAt":1,"animation":"none","fill":false})");
    // createdAt is ISO 8601 text in this record, not an integer as in the records above. Without a
    // zone it is a local time; the next row has the UTC form ending in Z.
    QTest::newRow("hymn ref local time") << roundTripOf<PersonalHymnRef>(kHymnRefKeys)
        << QByteArray(R"({"id":"h-1","hymnId":"amazing-grace","bookId":"john","chapterStart":3,"verseStart":16,
            "chapterEnd":3,"verseEnd":17,"createdAt":"2024-03-01T09:30:00.123"})");
    QTest::newRow("hymn ref utc") << roundTripOf<PersonalHymnRef>(kHymnRefKeys)
        << QByteArray(R"({"id":"h-2","hymnId":"x","bookId":"psalms","chapterStart":23,"verseStart":1,
            "chapterEnd":23,"verseEnd":6,"createdAt":"2024-03-01T09:30:00.000Z"})");
    // The key list is written out in the row because it depends on the record: this writer leaves
    // out the section keys when they have no value, where the records above write null.
    QTest::newRow("letter ref with section") << roundTripOf<PersonalLetterRef>(
        {"id", "letterId", "bookId", "chapterStart", "verseStart", "chapterEnd", "verseEnd", "sectionId", "sectionLabel", "createdAt"})
        << QByteArray(R"({"id":"l-1","letterId":"ep-1","bookId":"romans","chapterStart":1,"verseStart":18,
            "chapterEnd":2,"verseEnd":16,"sectionId":"s2","sectionLabel":"Part II","createdAt":"2024-03-01T09:30:00.000Z"})");
    // The null sectionId is accepted on reading, but the key must be gone from the written form.
    QTest::newRow("letter ref without section") << roundTripOf<PersonalLetterRef>(
        {"id", "letterId", "bookId", "chapterStart", "verseStart", "chapterEnd", "verseEnd", "createdAt"})
        << QByteArray(R"({"id":"l-2","letterId":"ep-1","bookId":"romans","chapterStart":1,"verseStart":1,
            "chapterEnd":1,"verseEnd":1,"sectionId":null,"createdAt":"2024-03-01T09:30:00"})");
    QTest::newRow("letter topic with label") << roundTripOf<PersonalLetterTopic>(
        {"id", "letterId", "sectionId", "sectionLabel", "topicId", "createdAt"})
        << QByteArray(R"({"id":"t-1","letterId":"ep-1","sectionId":"s1","sectionLabel":"Intro","topicId":"grace",
            "createdAt":"2024-03-01T09:30:00.000Z"})");
    // Only the label is optional in a letter topic, so sectionId stays in the list. The time has
    // an offset of +02:00, a third form after local time and UTC.
    QTest::newRow("letter topic without label") << roundTripOf<PersonalLetterTopic>(
        {"id", "letterId", "sectionId", "topicId", "createdAt"})
        << QByteArray(R"({"id":"t-2","letterId":"ep-1","sectionId":"s1","topicId":"grace","createdAt":"2024-03-01T09:30:00+02:00"})");
}

void StudyRecordsTest::roundTrips()
{
    QFETCH(Check, check);
    QFETCH(QByteArray, text);
    check(text);
}

// Each expected text begins with the path to the value at fault. Outer key, index and inner field
// are joined, as in selection.verseWordCounts[1], where the second count is the wrong one.
void StudyRecordsTest::brokenRecordsFailWhole_data()
{
    QTest::addColumn<Check>("read");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("markup animation number") << readerOf<Markup>()
        << QByteArray(R"({"id":"m","type":"highlight","color":"#FFFF00","createdAt":1,"animation":3})")
        << "animation: expected string, got integer";
    QTest::newRow("markup fill text") << readerOf<Markup>()
        << QByteArray(R"({"id":"m","type":"highlight","color":"#FFFF00","createdAt":1,"fill":"yes"})")
        << "fill: expected boolean, got string";
    QTest::newRow("markup nested selection") << readerOf<Markup>()
        << QByteArray(R"({"id":"m","type":"highlight","color":"#FFFF00","createdAt":1,
            "selection":{"startIndex":0,"endIndex":1,"text":"a","verseIndex":1,"verseWordCounts":[1,"2"]}})")
        << "selection.verseWordCounts[1]: expected integer, got string";
    // A time with a fraction is refused and not rounded to a whole number.
    QTest::newRow("markup created real") << readerOf<Markup>()
        << QByteArray(R"({"id":"m","type":"highlight","color":"#FFFF00","createdAt":1.5})")
        << "createdAt: expected integer, got real";
    // A study note must bring its topicIds, even if the list is empty, while a verse note may
    // leave them out.
    QTest::newRow("study note without topics") << readerOf<StudyNote>()
        << QByteArray(R"({"id":"n","passageId":"p","title":"t","content":"c","createdAt":1,"updatedAt":1})")
        << "topicIds: required array is missing";
    // A null in a required field gives the same message as an absent key.
    QTest::newRow("topic name null") << readerOf<Topic>()
        << QByteArray(R"({"id":"t","name":null,"color":"#000000","isCustom":true,"passageCount":0,"createdAt":1,"updatedAt":1})")
        << "name: required string is missing";
    QTest::newRow("passage verse not object") << readerOf<BiblePassage>()
        << QByteArray(R"({"id":"p","reference":{"book":"John","chapter":3,"verseStart":16},"text":"t","verses":["x"]})")
        << "verses[0].record: expected object, got string";
    // A number given as text is not converted, so "3" is refused as a chapter.
    QTest::newRow("passage reference chapter text") << readerOf<BiblePassage>()
        << QByteArray(R"({"id":"p","reference":{"book":"John","chapter":"3","verseStart":16},"text":"t","verses":[]})")
        << "reference.chapter: expected integer, got string";
    QTest::newRow("link type number") << readerOf<ReferenceLink>()
        << QByteArray(R"({"id":"r","fromPassageId":"a","toPassageId":"b","type":2,"createdAt":1})")
        << "type: expected string, got integer";
    // One element that is not text fails the whole note. The passageTopics of a study pack differ
    // here, since they drop such elements and read on.
    QTest::newRow("verse note topics with number") << readerOf<VerseNote>()
        << QByteArray(R"({"id":"v","title":"t","content":"c","topicIds":["a",1],"createdAt":1})")
        << "topicIds[1]: expected string, got integer";
    QTest::newRow("appearance verse broken") << readerOf<VerseNoteAppearance>()
        << QByteArray(R"({"id":"a","noteId":"v","createdAt":1,"verses":[{"bookId":"john","chapter":3}]})")
        << "verses[0].verse: required integer is missing";
    // The JSON type is right, so the failure comes from parsing the date, and the message quotes
    // the text that could not be read.
    QTest::newRow("hymn ref bad date") << readerOf<PersonalHymnRef>()
        << QByteArray(R"({"id":"h","hymnId":"x","bookId":"john","chapterStart":1,"verseStart":1,"chapterEnd":1,
            "verseEnd":1,"createdAt":"yesterday"})")
        << "createdAt: not an ISO 8601 date-time: \"yesterday\"";
    QTest::newRow("letter topic without section") << readerOf<PersonalLetterTopic>()
        << QByteArray(R"({"id":"t","letterId":"l","topicId":"g","createdAt":"2024-01-01T00:00:00Z"})")
        << "sectionId: required string is missing";
}

void StudyRecordsTest::brokenRecordsFailWhole()
{
    QFETCH(Check, read);
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    try {
        read(text);
        // Getting here means that the broken record was accepted.
        QFAIL("expected a failure");
    } catch (const JsonError &e) {
        // The whole message is compared, so a changed wording or path in a reader needs a change
        // in the table.
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
}

void StudyRecordsTest::optionalKeysTakeTheirDefaults()
{
    const Markup mark = Markup::fromJson(
        json::parseObject(QByteArrayLiteral(R"({"id":"m","type":"underline","color":"#000000","createdAt":1,"animation":null})")));
    // A null animation means unset, which is not the same as the enumeration value none.
    QVERIFY(!mark.animation);
    QCOMPARE(mark.fill, false);
    QCOMPARE(mark.translationId, QStringLiteral("kjv"));
    const Json written = mark.toJson();
    // The text gave five keys, one of them null, and the writer must still emit all nineteen.
    QCOMPARE(written.size(), 19u);
    QVERIFY(written["animation"].is_null());
    QCOMPARE(written["fill"], Json(false));
    QCOMPARE(written["translationId"], Json("kjv"));
    const VerseNote note = VerseNote::fromJson(
        json::parseObject(QByteArrayLiteral(R"({"id":"v","title":"t","content":"c","createdAt":1})")));
    QVERIFY(note.topicIds.isEmpty());
    QVERIFY(!note.updatedAt);
    // An unset edit time is written as null and not as 0 or as the creation time, so a note that
    // was never edited stays recognisable.
    QVERIFY(note.toJson()["updatedAt"].is_null());
    // Missing topics come back as an empty array, not as null.
    QCOMPARE(note.toJson()["topicIds"], Json::array());
    const BiblePassage passage = BiblePassage::fromJson(json::parseObject(QByteArrayLiteral(
        R"({"id":"p","reference":{"book":"John","chapter":3,"verseStart":16},"text":"t","verses":[],"translationId":null})")));
    // A null translation falls back to kjv.
    QCOMPARE(passage.translationId, QStringLiteral("kjv"));
    QVERIFY(!passage.reference.verseEnd);
    QVERIFY(passage.toJson()["reference"]["verseEnd"].is_null());
}

// Each name is given to three readers at once, and a reader that does not know it returns its
// fallback: parallel, highlight or none. For smallCaps only the markup reader finds a match, so
// the other two columns hold fallbacks.
void StudyRecordsTest::enumerationNamesMatchExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ReferenceType>("referenceType");
    QTest::addColumn<MarkupType>("markupType");
    QTest::addColumn<MarkupAnimation>("animation");
    // Case counts, so Quotation is unknown although quotation is a name.
    QTest::newRow("capital") << "Quotation" << ReferenceType::parallel << MarkupType::highlight << MarkupAnimation::none;
    // The name is not trimmed before it is looked up.
    QTest::newRow("trailing blank") << "quotation " << ReferenceType::parallel << MarkupType::highlight << MarkupAnimation::none;
    QTest::newRow("unknown") << "prophecy" << ReferenceType::parallel << MarkupType::highlight << MarkupAnimation::none;
    QTest::newRow("empty") << "" << ReferenceType::parallel << MarkupType::highlight << MarkupAnimation::none;
    QTest::newRow("quotation") << "quotation" << ReferenceType::quotation << MarkupType::highlight << MarkupAnimation::none;
    QTest::newRow("camel case") << "causeEffect" << ReferenceType::causeEffect << MarkupType::highlight << MarkupAnimation::none;
    QTest::newRow("markup name") << "smallCaps" << ReferenceType::parallel << MarkupType::smallCaps << MarkupAnimation::none;
    QTest::newRow("capital markup name") << "Circle" << ReferenceType::parallel << MarkupType::highlight << MarkupAnimation::none;
    QTest::newRow("animation name") << "doubleAnts" << ReferenceType::parallel << MarkupType::highlight << MarkupAnimation::doubleAnts;
}

void StudyRecordsTest::enumerationNamesMatchExactly()
{
    QFETCH(QString, name);
    QFETCH(ReferenceType, referenceType);
    QFETCH(MarkupType, markupType);
    QFETCH(MarkupAnimation, animation);
    QCOMPARE(referenceTypeFromString(name), referenceType);
    QCOMPARE(markupTypeFromString(name), markupType);
    QCOMPARE(markupAnimationFromString(name), animation);
}

void StudyRecordsTest::unknownNamesReadAsDefaultsAndWriteTheirNames()
{
    // The unknown name is not kept. Quotation is read as parallel and parallel is what gets
    // written, so loading and saving such a link changes its type for good.
    const ReferenceLink link = ReferenceLink::fromJson(json::parseObject(
        QByteArrayLiteral(R"({"id":"r","fromPassageId":"a","toPassageId":"b","type":"Quotation","createdAt":1})")));
    QCOMPARE(link.type, ReferenceType::parallel);
    QCOMPARE(link.toJson()["type"], Json("parallel"));
    const Markup mark = Markup::fromJson(json::parseObject(
        QByteArrayLiteral(R"({"id":"m","type":"sparkle","color":"#000000","createdAt":1,"animation":"sparkle"})")));
    QCOMPARE(mark.type, MarkupType::highlight);
    // An unknown animation name sets the value none, whereas a null leaves the optional empty.
    QCOMPARE(mark.animation, std::optional(MarkupAnimation::none));
    QCOMPARE(mark.toJson()["animation"], Json("none"));
}

void StudyRecordsTest::everyReferenceTypeHasItsNameAndLabel()
{
    // Equal names collapse in the set. Its size reaches kReferenceTypeCount only if the list holds
    // that many types and no two of them share a name.
    QSet<QString> names;
    for (ReferenceType type : allReferenceTypes()) {
        const QString name = referenceTypeName(type);
        // A name that the reader does not know would come back as parallel, so this fails for any
        // other type whose name is missing from the reader.
        QCOMPARE(referenceTypeFromString(name), type);
        names.insert(name);
        QVERIFY(!referenceTypeLabel(type).label.isEmpty());
        // The pattern takes upper-case hex digits only, so a colour such as #b2bec3 would fail.
        QVERIFY(QRegularExpression(QStringLiteral("^#[0-9A-F]{6}$")).match(referenceTypeLabel(type).color).hasMatch());
    }
    QCOMPARE(names.size(), kReferenceTypeCount);
    QCOMPARE(referenceTypeName(ReferenceType::quotation), QStringLiteral("quotation"));
    QCOMPARE(referenceTypeLabel(ReferenceType::fulfillment).label, QStringLiteral("Promise/Fulfillment"));
    QCOMPARE(referenceTypeLabel(ReferenceType::disputed).color, QStringLiteral("#B2BEC3"));
    QString printed;
    // The temporary QDebug writes into the string and is finished at the end of the statement. It
    // adds a blank after each item, hence the blank at the end of the expected text.
    QDebug(&printed) << ReferenceType::samePerson << MarkupType::smallCaps;
    QCOMPARE(printed, QStringLiteral("ReferenceType.samePerson MarkupType.smallCaps "));
}

void StudyRecordsTest::selectionCoversVerses_data()
{
    QTest::addColumn<int>("verseIndex");
    QTest::addColumn<int>("verseEndIndex"); // -1: none
    QTest::addColumn<QList<int>>("covered");
    QTest::addColumn<QList<int>>("outside");
    // Both ends of a range are included, and 7 to 5 covers the same verses as 5 to 7.
    QTest::newRow("one verse") << 5 << -1 << QList<int>{5} << QList<int>{4, 6};
    QTest::newRow("forward range") << 5 << 7 << QList<int>{5, 6, 7} << QList<int>{4, 8};
    QTest::newRow("backward range") << 7 << 5 << QList<int>{5, 6, 7} << QList<int>{4, 8};
}

void StudyRecordsTest::selectionCoversVerses()
{
    QFETCH(int, verseIndex);
    QFETCH(int, verseEndIndex);
    QFETCH(QList<int>, covered);
    QFETCH(QList<int>, outside);
    TextSelection selection{.text = QStringLiteral("x"), .verseIndex = verseIndex};
    // The optional has to stay empty for a single verse. Storing -1 would make a backward range
    // from 5 down to -1, and verse 4 would then count as covered.
    if (verseEndIndex >= 0)
        selection.verseEndIndex = verseEndIndex;
    // The verse goes into the failure message, because the row name does not tell which number in
    // the list failed.
    for (int verse : covered)
        QVERIFY2(selection.includesVerse(verse), qPrintable(QString::number(verse)));
    for (int verse : outside)
        QVERIFY2(!selection.includesVerse(verse), qPrintable(QString::number(verse)));
}

void StudyRecordsTest::wordCountsBelongToTheLowerVerse()
{
    TextSelection selection{.text = QStringLiteral("x"), .verseIndex = 10, .verseEndIndex = 12};
    // Verse 11 is inside the selection, but without counts there is no answer.
    QCOMPARE(selection.wordCountForVerse(11), std::optional<int>());
    // The index is the verse minus the lower end of the range. For 10 to 12, verse 11 has index 1
    // and gives 9. Verses 9 and 13 would have the indexes -1 and 3, outside the list, and must
    // give an empty optional.
    selection.verseWordCounts = QList<int>{4, 9, 3};
    QCOMPARE(selection.wordCountForVerse(10), std::optional(4));
    QCOMPARE(selection.wordCountForVerse(11), std::optional(9));
    QCOMPARE(selection.wordCountForVerse(12), std::optional(3));
    QCOMPARE(selection.wordCountForVerse(13), std::optional<int>());
    QCOMPARE(selection.wordCountForVerse(9), std::optional<int>());
    // The lower end is 3 although the selection starts at 5. Verse 3 thus has index 0 and gives 7,
    // and verse 5 has index 2 and gives 9.
    const TextSelection backwards{.text = QStringLiteral("x"), .verseIndex = 5, .verseEndIndex = 3,
                                  .verseWordCounts = QList<int>{7, 8, 9}};
    QCOMPARE(backwards.wordCountForVerse(3), std::optional(7));
    QCOMPARE(backwards.wordCountForVerse(5), std::optional(9));
    // Storage keeps the direction: the start is still 5 and is not sorted to 3.
    QCOMPARE(TextSelection::fromJson(backwards.toJson()).verseIndex, 5);
}

void StudyRecordsTest::markupCopyWithKeepsWhatIsNotGiven()
{
    const Markup mark = Markup::fromJson(json::parseObject(kFullMarkup));
    // Clearing wins when a new label is given as well. The flag is needed because an empty label
    // in the changes means keep, so it cannot also mean clear.
    const Markup relabelled = mark.copyWith({.label = QStringLiteral("new"), .clearLabel = true});
    QVERIFY(!relabelled.label);
    // The copy must leave its source alone.
    QCOMPARE(mark.label, std::optional<QString>(QStringLiteral("gospel")));
    // Fields not named in the changes stay as they are. The value false for fill must still be
    // applied, since the source has true and a test for truth alone would miss it.
    const Markup changed = mark.copyWith({.type = MarkupType::box, .color = QStringLiteral("#000000"),
                                          .label = QStringLiteral("new"), .fill = false});
    QCOMPARE(changed.type, MarkupType::box);
    QCOMPARE(changed.label, std::optional<QString>(QStringLiteral("new")));
    QCOMPARE(changed.fill, false);
    QCOMPARE(changed.animation, mark.animation);
    QCOMPARE(changed.id, mark.id);
    QVERIFY(changed.selection == mark.selection);
    QVERIFY(changed.connectedSelection == mark.connectedSelection);
    QCOMPARE(changed.style, mark.style);
    QVERIFY(changed.endPosition == mark.endPosition);
    QCOMPARE(changed.chapterVerseCount, mark.chapterVerseCount);
    // With no changes the copy must be equal, which also covers the fields that are not compared
    // one by one above.
    QVERIFY(mark.copyWith({}) == mark);
}

void StudyRecordsTest::linkCopyWithTellsClearFromKeep()
{
    const ReferenceLink link{.id = "r", .fromPassageId = "a", .toPassageId = "b",
                             .type = ReferenceType::echo, .note = QStringLiteral("n"), .createdAt = 3,
                             .fromVerseNoteId = QStringLiteral("v1")};
    // The note in the changes has three states: left out keeps n, an empty optional clears it, and
    // a text replaces it.
    QCOMPARE(link.copyWith({.type = ReferenceType::typology}).note, std::optional<QString>(QStringLiteral("n")));
    // The explicit type matters, because an empty optional of text counts as a given value here.
    // This does the work that clearLabel does for a markup.
    QVERIFY(!link.copyWith({.note = std::optional<QString>()}).note);
    // The id can be replaced too, and what is not named, such as createdAt, carries over.
    const ReferenceLink renoted = link.copyWith({.id = QStringLiteral("r2"), .note = QStringLiteral("m")});
    QCOMPARE(renoted.note, std::optional<QString>(QStringLiteral("m")));
    QCOMPARE(renoted.id, QStringLiteral("r2"));
    QCOMPARE(renoted.fromVerseNoteId, link.fromVerseNoteId);
    QCOMPARE(renoted.createdAt, qint64(3));
}

void StudyRecordsTest::noteAndTopicCopiesKeepTheirIdentity()
{
    const VerseNote note{.id = "v", .title = "t", .content = "c", .createdAt = 1, .updatedAt = 5};
    const VerseNote edited = note.copyWith({.title = QStringLiteral("T"), .topicIds = QStringList{"g"}});
    QCOMPARE(edited.title, QStringLiteral("T"));
    QCOMPARE(edited.topicIds, QStringList{"g"});
    // copyWith does not renew the edit time by itself. A caller that wants a new one has to pass
    // it, as the study note below does with 9.
    QCOMPARE(edited.updatedAt, std::optional<qint64>(5));
    QCOMPARE(edited.id, note.id);
    const StudyNote study{.id = "n", .passageId = "p", .title = "t", .content = "c", .createdAt = 1, .updatedAt = 2};
    const StudyNote restamped = study.copyWith({.id = QStringLiteral("n2"), .updatedAt = 9});
    QCOMPARE(restamped.id, QStringLiteral("n2"));
    QCOMPARE(restamped.passageId, QStringLiteral("p"));
    QCOMPARE(restamped.updatedAt, qint64(9));
    QCOMPARE(restamped.createdAt, qint64(1));
    const Topic topic{.id = "t", .name = "Grace", .color = "#000000", .description = QStringLiteral("d"),
                      .isCustom = true, .passageCount = 2, .createdAt = 1, .updatedAt = 1};
    // A new count must not disturb the description or the isCustom flag.
    const Topic recounted = topic.copyWith({.passageCount = 3, .updatedAt = 4});
    QCOMPARE(recounted.passageCount, 3);
    QCOMPARE(recounted.description, topic.description);
    QCOMPARE(recounted.isCustom, true);
    QCOMPARE(topic.copyWith({.name = QStringLiteral("Mercy")}).name, QStringLiteral("Mercy"));
}

void StudyRecordsTest::verseRefsAreValueKeys()
{
    const VerseRef a{.bookId = "john", .chapter = 3, .verse = 16};
    const VerseRef b{.bookId = "john", .chapter = 3, .verse = 16};
    const VerseRef c{.bookId = "john", .chapter = 3, .verse = 17};
    QVERIFY(a == b);
    QVERIFY(!(a == c));
    // Equal keys need equal hashes under the same seed, or the set below could hold both a and b.
    QCOMPARE(qHash(a, 7), qHash(b, 7));
    const QSet<VerseRef> set{a, b, c};
    // Three inserts leave two entries, since a and b are the same verse.
    QCOMPARE(set.size(), 2);
}

void StudyRecordsTest::sectionKeysOfLetterLinks()
{
    // sectionId and sectionLabel are not set, so the writer has to leave both keys out instead of
    // writing null.
    const PersonalLetterRef ref{.id = "l", .letterId = "x", .bookId = "romans", .chapterStart = 1, .verseStart = 1,
                                .chapterEnd = 1, .verseEnd = 2,
                                .createdAt = QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC)};
    const Json written = ref.toJson();
    QVERIFY(!written.contains("sectionId"));
    QVERIFY(!written.contains("sectionLabel"));
    // A UTC time is written with milliseconds and a final Z.
    QCOMPARE(written["createdAt"], Json("2024-03-01T09:30:00.000Z"));
    // QDateTime without a zone is local time, so the text below has no Z and the hour stays 09:30.
    const PersonalLetterTopic tag{.id = "t", .letterId = "x", .sectionId = "", .topicId = "grace",
                                  .createdAt = QDateTime(QDate(2024, 3, 1), QTime(9, 30))};
    // A letter topic must write this key, because its reader refuses a record without it.
    QVERIFY(tag.toJson().contains("sectionId"));
    QCOMPARE(tag.toJson()["createdAt"], Json("2024-03-01T09:30:00.000"));
}

LECTORIO_TEST(StudyRecordsTest)
#include "study_records_test.moc"
