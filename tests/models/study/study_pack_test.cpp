/*
 * Checks how a whole study pack is read from JSON: the format marker, the record lists, the topic
 * map and the messages of failed reads. The pack texts are joined from one valid sample of each
 * record kind, so a test can place a single fault among good data. Reading is all or nothing: one
 * bad record makes the whole read throw a JsonError.
 */
#include "models/study/study_pack.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

StudyPack readPack(const QByteArray &text) { return StudyPack::fromJson(json::parseObject(text)); }

// Leaves out translationId, so that readsEveryList can check the fallback to kjv.
const QByteArray kPassage =
    R"({"id":"john_3_16","reference":{"book":"John","chapter":3,"verseStart":16},"text":"For God","verses":[]})";
const QByteArray kLink = R"({"id":"r","fromPassageId":"john_3_16","toPassageId":"x","type":"echo","createdAt":1})";
const QByteArray kNote = R"({"id":"n","passageId":"john_3_16","title":"t","content":"c","topicIds":[],"createdAt":1,"updatedAt":1})";
const QByteArray kMark = R"({"id":"m","passageId":"john_3_16","type":"box","color":"#000000","createdAt":1})";

} // namespace

class StudyPackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryList()
    {
        // The same link is given twice and both copies must be kept, so reading does not merge
        // records by id. The element under topics is no valid topic, yet it must not make the read
        // fail.
        const StudyPack pack = readPack("{\"format\":\"study-pack-v1\",\"passages\":[" + kPassage + "],\"references\":[" + kLink
                                    + "," + kLink + "],\"notes\":[" + kNote + "],\"markups\":[" + kMark
                                    + "],\"topics\":[{\"ignored\":true}],\"passageTopics\":{\"john_3_16\":[\"grace\"]}}");
        QCOMPARE(pack.passages.size(), 1);
        QCOMPARE(pack.passages[0].translationId, QStringLiteral("kjv"));
        QCOMPARE(pack.references.size(), 2);
        QCOMPARE(pack.references[0].type, ReferenceType::echo);
        QCOMPARE(pack.notes.size(), 1);
        QCOMPARE(pack.markups[0].type, MarkupType::box);
        QCOMPARE(pack.passageTopics.value("john_3_16"), QStringList{"grace"});
        QVERIFY(!pack.isEmpty());
    }

    void onlyTheFormatIsAnEmptyPack()
    {
        // Null counts as absent, for a list as well as for the topic map.
        const StudyPack pack = readPack(R"({"format":"study-pack-v1","passages":null,"passageTopics":null})");
        QVERIFY(pack.isEmpty());
        // The map has an entry for p, and that makes the pack non-empty although p has no topics.
        QVERIFY(!readPack(R"({"format":"study-pack-v1","passageTopics":{"p":[]}})").isEmpty());
    }

    void passageTopicsDropWhatIsNotText()
    {
        // The topic map is read leniently, unlike the record lists: 3 and null are dropped from a,
        // and b is dropped whole because its value is not an array.
        const StudyPack pack = readPack(R"({"format":"study-pack-v1","passageTopics":{"a":["t1",3,null,"t2"],"b":"t3"}})");
        QCOMPARE(pack.passageTopics.size(), 1);
        QCOMPARE(pack.passageTopics.value("a"), (QStringList{"t1", "t2"}));
    }

    void brokenPacksFailWhole_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("later format") << QByteArray(R"({"format":"study-pack-v2","passages":[]})")
                                      << "Unsupported study pack format: study-pack-v2";
        QTest::newRow("no format") << QByteArray(R"({"passages":[]})") << "Unsupported study pack format: (missing)";
        QTest::newRow("null format") << QByteArray(R"({"format":null})") << "Unsupported study pack format: (missing)";
        QTest::newRow("number format") << QByteArray(R"({"format":1})") << "Unsupported study pack format: 1";
        // Only the second note is broken, so the path must carry index 1, counted from zero.
        QTest::newRow("one broken note after good records")
            << QByteArray("{\"format\":\"study-pack-v1\",\"passages\":[" + kPassage + "],\"notes\":[" + kNote
                          + R"(,{"id":"n2","passageId":"p","title":"t","content":"c","createdAt":1,"updatedAt":1}]})")
            << "notes[1].topicIds: required array is missing";
        // The path ends in record when the element itself has the wrong type and no field was
        // reached.
        QTest::newRow("element not an object") << QByteArray(R"({"format":"study-pack-v1","markups":[1]})")
                                               << "markups[0].record: expected object, got integer";
        QTest::newRow("list not an array") << QByteArray(R"({"format":"study-pack-v1","references":{}})")
                                           << "references: expected array, got object";
        QTest::newRow("topics not an object") << QByteArray(R"({"format":"study-pack-v1","passageTopics":[]})")
                                              << "passageTopics: expected object, got array";
    }
    void brokenPacksFailWhole()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        try {
            (void)readPack(text);
            // Reached only if the read succeeds. The handler below takes JsonError alone.
            QFAIL("expected a failure");
        } catch (const JsonError &e) {
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }
};

LECTORIO_TEST(StudyPackTest)
#include "study_pack_test.moc"
