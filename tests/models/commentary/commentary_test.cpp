#include "models/commentary/commentary.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

CommentaryCompactIndex readIndex(const char *text) { return CommentaryCompactIndex::fromJson(json::parseObject(QByteArray(text))); }

QStringList bookNames(const CommentaryCompactIndex &index)
{
    QStringList names;
    for (const auto &book : index.entries)
        names << book.first;
    return names;
}

} // namespace

class CommentaryIndexTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsMetaAndFallsBackToTheAuthorForTheId()
    {
        const auto index = readIndex(R"({"meta":{"category":"Puritans","author":"Matthew  Henry","source":"Concise",
            "period":null},"entries":{}})");
        QCOMPARE(index.id, QStringLiteral("matthew--henry"));
        QCOMPARE(index.categoryLabel, QStringLiteral("Puritans"));
        QCOMPARE(index.source, std::optional<QString>(QStringLiteral("Concise")));
        QVERIFY(!index.period);
        QVERIFY(!index.sourceUrl);
        QVERIFY(index.entries.empty());
        QCOMPARE(readIndex(R"({"meta":{"category":"x","author":"John Gill"},"entries":{}})").id, QStringLiteral("john-gill"));
        QCOMPARE(readIndex(R"({"meta":{"id":"gill","category":"x","author":"John Gill"},"entries":{}})").id, QStringLiteral("gill"));
    }

    void mergesBooksUnderTheirNormalName()
    {
        const auto index = readIndex(R"({"meta":{"category":"Early Fathers","author":"A"},"entries":{
            "Psalm":{"23":{"1":[{"t":"first"}]}},
            "Canticles":{"1":{"1":[{"t":"c"}]}},
            "Psalms":{"23":{"1":[{"t":"second","w":"Work"},{"t":"third"}],"2":[{"t":"v2"}]},"1":{"1":[{"t":"p1"}]}},
            "Song of Solomon":{"1":{"2":[{"t":"s"}]}},
            "Wisdom":{"1":{"1":[{"t":"w"}]}}}})");
        QCOMPARE(bookNames(index), (QStringList{"Psalms", "Song of Songs", "Wisdom of Solomon"}));
        const auto &psalm23 = index.entries.at("Psalms").at("23");
        QCOMPARE(psalm23.at("1").size(), 3);
        QCOMPARE(psalm23.at("1")[0].t, QStringLiteral("first"));
        QCOMPARE(psalm23.at("1")[1].w, std::optional<QString>(QStringLiteral("Work")));
        QCOMPARE(psalm23.at("1")[2].t, QStringLiteral("third"));
        QCOMPARE(psalm23.at("2").size(), 1);
        QCOMPARE(index.entries.at("Psalms").size(), 2u);
        QCOMPARE(index.entries.at("Song of Songs").at("1").size(), 2u);
    }

    void versesBecomeDisplayEntries()
    {
        const auto index = readIndex(R"({"meta":{"id":"mhc","category":"Puritans","author":"M H","portraitPath":"p.png"},
            "entries":{"John":{"3":{"16":[{"t":"a","w":"W"},{"t":"b"}]}}}})");
        const QList<CommentaryEntry> entries = index.entriesAt("John", 3, 16);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].id, QStringLiteral("mhc-John-3-16-1"));
        QCOMPARE(entries[1].id, QStringLiteral("mhc-John-3-16-2"));
        QCOMPARE(entries[0].category, CommentaryCategory::puritans);
        QCOMPARE(entries[0].work, std::optional<QString>(QStringLiteral("W")));
        QCOMPARE(entries[1].text, QStringLiteral("b"));
        QCOMPARE(entries[1].portraitPath, std::optional<QString>(QStringLiteral("p.png")));
        QVERIFY(index.entriesAt("John", 3, 17).isEmpty());
        QVERIFY(index.entriesAt("Mark", 3, 16).isEmpty());
    }

    void brokenIndexesFail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("no meta") << QByteArray(R"({"entries":{}})") << "meta: required object is missing";
        QTest::newRow("entries array") << QByteArray(R"({"meta":{"category":"c","author":"a"},"entries":[]})")
                                       << "entries: expected object, got array";
        QTest::newRow("no author") << QByteArray(R"({"meta":{"category":"c"},"entries":{}})")
                                   << "meta.author: required string is missing";
        QTest::newRow("remark without text")
            << QByteArray(R"({"meta":{"category":"c","author":"a"},"entries":{"John":{"3":{"16":[{"w":"x"}]}}}})")
            << "entries.John.3.16[0].t: required string is missing";
        QTest::newRow("verse not array")
            << QByteArray(R"({"meta":{"category":"c","author":"a"},"entries":{"John":{"3":{"16":{"t":"x"}}}}})")
            << "entries.John.3.16: expected array, got object";
        QTest::newRow("chapter not object")
            << QByteArray(R"({"meta":{"category":"c","author":"a"},"entries":{"John":{"3":[]}}})")
            << "entries.John.3: expected object, got array";
        QTest::newRow("remark not object")
            << QByteArray(R"({"meta":{"category":"c","author":"a"},"entries":{"John":{"3":{"16":["x"]}}}})")
            << "entries.John.3.16[0].record: expected object, got string";
    }
    void brokenIndexesFail()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        try {
            (void)CommentaryCompactIndex::fromJson(json::parseObject(text));
            QFAIL("expected a failure");
        } catch (const JsonError &e) {
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }

    void categoriesMatchExactLabels()
    {
        QCOMPARE(commentaryCategoryFromLabel("Puritans"), CommentaryCategory::puritans);
        QCOMPARE(commentaryCategoryFromLabel("Byzantine Theology"), CommentaryCategory::byzantineTheology);
        QCOMPARE(commentaryCategoryFromLabel("Early Fathers"), CommentaryCategory::earlyFathers);
        QCOMPARE(commentaryCategoryFromLabel("External Witnesses"), CommentaryCategory::externalWitnesses);
        QCOMPARE(commentaryCategoryFromLabel("puritans"), CommentaryCategory::westernTheology);
        QCOMPARE(commentaryCategoryFromLabel(""), CommentaryCategory::westernTheology);
    }
};

LECTORIO_TEST(CommentaryIndexTest)
#include "commentary_test.moc"
