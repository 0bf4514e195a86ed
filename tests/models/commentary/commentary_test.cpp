/*
 * Checks how a compact commentary index is read from JSON and how its remarks become display
 * entries. Reading takes the commentary's details from meta and files the remarks by book, chapter
 * and verse, joining books that go by several names. entriesAt then gathers the remarks for one
 * verse, including those whose run of verses began earlier, and gives each the details it needs
 * for display. Malformed input already fails while the index is read, with a JsonError that names
 * the path to the fault.
 */
#include "models/commentary/commentary.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

CommentaryCompactIndex readIndex(const char *text) { return CommentaryCompactIndex::fromJson(json::parseObject(QByteArray(text))); }

// The names come in the order in which the container is walked, and the merging test compares that
// order as well.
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
        // Each space of the author's name becomes a hyphen and runs are not joined, so the two
        // spaces here give two hyphens.
        QCOMPARE(index.id, QStringLiteral("matthew--henry"));
        QCOMPARE(index.categoryLabel, QStringLiteral("Puritans"));
        QCOMPARE(index.source, std::optional<QString>(QStringLiteral("Concise")));
        // A null in the file reads the same as a member that is absent, like the sourceUrl below.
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
        // Five names in the file come down to three. Psalm and Psalms are joined although
        // Canticles stands between them, and remarks on the same verse are appended in the file's
        // order: the one from Psalm first, then the two from Psalms.
        QCOMPARE(bookNames(index), (QStringList{"Psalms", "Song of Songs", "Wisdom of Solomon"}));
        const auto &psalm23 = index.entries.at("Psalms").at("23");
        QCOMPARE(psalm23.at("1").size(), 3);
        QCOMPARE(psalm23.at("1")[0].t, QStringLiteral("first"));
        QCOMPARE(psalm23.at("1")[1].w, std::optional<QString>(QStringLiteral("Work")));
        QCOMPARE(psalm23.at("1")[2].t, QStringLiteral("third"));
        QCOMPARE(psalm23.at("2").size(), 1);
        QCOMPARE(index.entries.at("Psalms").size(), 2u);
        // Verse 1 came from Canticles and verse 2 from Song of Solomon.
        QCOMPARE(index.entries.at("Song of Songs").at("1").size(), 2u);
    }

    void versesBecomeDisplayEntries()
    {
        const auto index = readIndex(R"({"meta":{"id":"mhc","category":"Puritans","author":"M H","portraitPath":"p.png"},
            "entries":{"John":{"3":{"16":[{"t":"a","w":"W"},{"t":"b"}]}}}})");
        const QList<CommentaryEntry> entries = index.entriesAt("John", 3, 16);
        QCOMPARE(entries.size(), 2);
        // An id is made of the index id, book, chapter, verse and the remark's place in the verse,
        // counted from 1. Changing any of these parts changes the id.
        QCOMPARE(entries[0].id, QStringLiteral("mhc-John-3-16-1"));
        QCOMPARE(entries[1].id, QStringLiteral("mhc-John-3-16-2"));
        QCOMPARE(entries[0].category, CommentaryCategory::puritans);
        QCOMPARE(entries[0].work, std::optional<QString>(QStringLiteral("W")));
        QCOMPARE(entries[1].text, QStringLiteral("b"));
        QCOMPARE(entries[1].portraitPath, std::optional<QString>(QStringLiteral("p.png")));
        // An unknown verse or book gives an empty list and no exception.
        QVERIFY(index.entriesAt("John", 3, 17).isEmpty());
        QVERIFY(index.entriesAt("Mark", 3, 16).isEmpty());
    }


    // Remarks are kept as UTF-8 and read back whole, whatever their script.
    void remarkTextComesBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("God so loved the world");
        QTest::newRow("greek and dashes") << QStringLiteral("\u1F00\u03B3\u03AC\u03C0\u03B7 \u2014 love, \u201Cagape\u201D");
        QTest::newRow("hebrew") << QStringLiteral("\u05D0\u05B8\u05D4\u05B7\u05D1 (ahab)");
        QTest::newRow("empty") << QString();
    }
    void remarkTextComesBackAsWritten()
    {
        QFETCH(QString, text);
        // dump() writes the text as a quoted JSON string with the escapes it needs, so a row may
        // hold quotation marks without breaking the fixture.
        const std::string file = R"({"meta":{"id":"x","category":"Puritans","author":"A"},"entries":{"John":{"3":{"16":[{"t":)"
                                 + Json(text.toStdString()).dump() + "}]}}}}";
        const auto index = readIndex(file.c_str());
        const QList<CommentaryEntry> read = index.entriesAt("John", 3, 16);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().text, text);
        // The same round trip without the JSON around it, so a failure here points at the text
        // type itself.
        const CommentaryRemarkText kept(text);
        QCOMPARE(kept.utf8(), text.toUtf8());
        QCOMPARE(QString(kept), text);
    }
    // A remark keyed at the first verse of its run answers every verse of the
    // run, and names the run; verses past it, or before it, get nothing from it.
    void versesInsideARunGetItsRemark_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("references");
        // The remark is keyed at 3:9 and its end is 3:21, which still belongs to the run. Its id
        // and reference keep naming the run's start, whichever verse was asked.
        QTest::newRow("first verse") << "John" << 3 << 9 << QStringList{"m-John-3-9-1"} << QStringList{"John 3:9\u201321"};
        QTest::newRow("inside") << "John" << 3 << 16 << QStringList{"m-John-3-9-1"} << QStringList{"John 3:9\u201321"};
        QTest::newRow("last verse") << "John" << 3 << 21 << QStringList{"m-John-3-9-1"} << QStringList{"John 3:9\u201321"};
        QTest::newRow("past the run") << "John" << 3 << 22 << QStringList{"m-John-3-22-1"} << QStringList{"John 3:22"};
        QTest::newRow("before it") << "John" << 3 << 8 << QStringList{} << QStringList{};
        // Remarks that reach the verse from an earlier start come before those keyed at the verse
        // itself.
        QTest::newRow("a run and a remark of its own")
            << "John" << 3 << 12 << QStringList{"m-John-3-9-1", "m-John-3-12-1"}
            << QStringList{"John 3:9\u201321", "John 3:12"};
        // Places compare by chapter first and verse second: 3:2 lies between 2:25 and 3:5 although
        // its verse number is below both. 3:6 is already past the end.
        QTest::newRow("across chapters, in the next") << "Genesis" << 3 << 2 << QStringList{"m-Genesis-2-25-1"}
                                                      << QStringList{"Genesis 2:25\u20133:5"};
        QTest::newRow("across chapters, past its end") << "Genesis" << 3 << 6 << QStringList{} << QStringList{};
        // An end equal to the start adds nothing, so the reference shows a single verse.
        QTest::newRow("a one-verse run is no run") << "Genesis" << 1 << 1 << QStringList{"m-Genesis-1-1-1"}
                                                   << QStringList{"Genesis 1:1"};
    }
    void versesInsideARunGetItsRemark()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, references);
        const auto index = readIndex(R"({"meta":{"id":"m","category":"Puritans","author":"M H"},"entries":{
            "Genesis":{"1":{"1":[{"t":"one","e":{"c":1,"v":1}}]},"2":{"25":[{"t":"fall","e":{"c":3,"v":5}}]}},
            "John":{"3":{"9":[{"t":"new birth","w":"W","e":{"c":3,"v":21}}],"12":[{"t":"own"}],"22":[{"t":"next"}]}}}})");
        QStringList gotIds;
        QStringList gotReferences;
        for (const CommentaryEntry &entry : index.entriesAt(book, chapter, verse)) {
            gotIds << entry.id;
            gotReferences << commentaryEntryReference(entry);
        }
        QCOMPARE(gotIds, ids);
        QCOMPARE(gotReferences, references);
    }

    void aRunEndThatIsNotAVerseFails()
    {
        try {
            (void)readIndex(R"({"meta":{"category":"c","author":"a"},"entries":{"John":{"3":{"9":[{"t":"x","e":{"c":3}}]}}}})");
            QFAIL("expected a failure");
        } catch (const JsonError &e) {
            // A run end must have both chapter and verse. The path counts remarks from 0, so [0]
            // here is the remark whose id would end in 1.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("entries.John.3.9[0].e.v: required integer is missing"));
        }
    }

    void brokenIndexesFail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        // Qt Test stores a streamed char literal as a QString, so the plain literals fit the error
        // column. The whole message is compared, and rewording one in the reader breaks its row.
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
        // When the remark itself has the wrong type, the path gets .record after its position.
        QTest::newRow("remark not object")
            << QByteArray(R"({"meta":{"category":"c","author":"a"},"entries":{"John":{"3":{"16":["x"]}}}})")
            << "entries.John.3.16[0].record: expected object, got string";
    }
    void brokenIndexesFail()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        // Reading alone has to throw, since no verse is asked for here; a check put off until
        // entriesAt would fail these rows.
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
        // The match is case-sensitive. An unknown or empty label falls back to westernTheology
        // without an error, which is why other fixtures here can use a made-up category and still
        // be read.
        QCOMPARE(commentaryCategoryFromLabel("puritans"), CommentaryCategory::westernTheology);
        QCOMPARE(commentaryCategoryFromLabel(""), CommentaryCategory::westernTheology);
    }
};

LECTORIO_TEST(CommentaryIndexTest)
#include "commentary_test.moc"
