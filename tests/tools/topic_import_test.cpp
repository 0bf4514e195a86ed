/*
 * Tests the topic import from its rules up to the files it built. The first two tests give small
 * inputs to citedVersesOf and headingsForTopic. The others read the built assets: the rows of each
 * topic's detail file, their order and source, and whether they name real King James verses. The
 * last rebuilds the topic cloud from those detail files and the default topics, and expects
 * exactly the shipped bytes, so detail files and cloud must be built together.
 */
#include "config/app_paths.h"
#include "data/default_topics.h"
#include "services/bible/bible_book_table.h"
#include "support/test_registry.h"
#include "topic_cloud_writer.h"
#include "topic_verse_rows.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <set>

using namespace lectorio;
using namespace lectorio::bible_import;

// Needed so that a vector of verses can be a test data column. The macro has to stand outside any
// namespace, hence the full name and the place before the helpers.
Q_DECLARE_METATYPE(std::vector<lectorio::bible_import::TopicVerse>)

namespace {

// Throws with the relative path, so that a missing asset fails the test by name and is not read as
// empty JSON.
QByteArray topicAssetBytes(const QString &relative)
{
    QFile file(assetPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw JsonError("missing asset " + relative);
    return file.readAll();
}

Json topicAssetJson(const QString &relative) { return json::parseObject(topicAssetBytes(relative)); }

// Gives the zero-based place in the book table, or -1 for an unknown id. No verse in kjvVerseSet
// has book -1, so a row with a wrong book id fails the lookup there.
int topicBookPosition(const std::string &id)
{
    for (int i = 0; i < kBibleBookCount; ++i)
        if (id == bibleBookTable()[std::size_t(i)].id)
            return i;
    return -1;
}

TopicVerse topicVerseOfRow(const Json &row)
{
    return {topicBookPosition(row.at("book_id").get<std::string>()), row.at("chapter").get<int>(), row.at("verse").get<int>()};
}

// Reads all the King James book files once, so that the many topic rows can be looked up in a set
// without opening a file for each.
std::set<TopicVerse> kjvVerseSet()
{
    std::set<TopicVerse> verses;
    for (int book = 0; book < kBibleBookCount; ++book) {
        const Json file = topicAssetJson(QStringLiteral("bible/translations/kjv/books/%1.json")
                                             .arg(QString::fromLatin1(bibleBookTable()[std::size_t(book)].id)));
        for (const Json &chapter : file.at("chapters"))
            for (const Json &verse : chapter.at("verses"))
                verses.insert({book, chapter.at("number").get<int>(), verse.at("number").get<int>()});
    }
    return verses;
}

// Books count from zero in table order: 0 is Genesis, 18 Psalms, 22 Isaiah, 42 John, 44 Romans and
// 57 Hebrews.
TopicVerse tv(int book, int chapter, int verse) { return {book, chapter, verse}; }

} // namespace

class TopicImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void citedVersesFollowTheRangeRules_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<std::vector<TopicVerse>>("verses");
        QTest::newRow("single") << R"(<ref osisRef="Gen.1.26">Ge 1:26</ref>)" << std::vector{tv(0, 1, 26)};
        QTest::newRow("short range") << R"(<ref osisRef="Isa.61.1-Isa.61.3">x</ref>)"
                                     << std::vector{tv(22, 61, 1), tv(22, 61, 2), tv(22, 61, 3)};
        // Together with the next row this fixes the limit. Verses 1 to 20, both ends counted, are
        // listed one by one; one verse more and only the first is kept.
        QTest::newRow("twenty verses expand") << R"(<ref osisRef="Ps.119.1-Ps.119.20">x</ref>)" << [] {
            std::vector<TopicVerse> all;
            for (int v = 1; v <= 20; ++v)
                all.push_back(tv(18, 119, v));
            return all;
        }();
        QTest::newRow("longer range is its first verse") << R"(<ref osisRef="Ps.119.1-Ps.119.21">x</ref>)"
                                                         << std::vector{tv(18, 119, 1)};
        // A range that runs into another chapter is cut to its first verse, however short it is.
        QTest::newRow("across chapters") << R"(<ref osisRef="John.20.30-John.21.2">x</ref>)" << std::vector{tv(42, 20, 30)};
        // A reference without a verse number stands for verse 1 of the chapter.
        QTest::newRow("whole chapter") << R"(<ref osisRef="Heb.11">x</ref>)" << std::vector{tv(57, 11, 1)};
        // Tobit is not in the book table, and the "see" link has no osisRef, so both drop out.
        // Romans 8:28 is cited before the range 27 to 28, which then adds 27 alone; the result is
        // in order of first citation, not in Bible order.
        QTest::newRow("once each, unknown books and see links skipped")
            << R"(<ref osisRef="Tob.1.1">x</ref><ref osisRef="Rom.8.28">a</ref><ref target="Nave:GOD">GOD</ref><ref osisRef="Rom.8.27-Rom.8.28">b</ref>)"
            << std::vector{tv(44, 8, 28), tv(44, 8, 27)};
    }
    void citedVersesFollowTheRangeRules()
    {
        QFETCH(QString, entry);
        QFETCH(std::vector<TopicVerse>, verses);
        // Compares vectors, so order and repeats count as well as content.
        QVERIFY(citedVersesOf(entry.toStdString()) == verses);
    }

    void headingsComeFromAliasesThenTheName_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("headings");
        // The known headings also hold GRACE and GRACES, which the name would match. The expected
        // result shows that the alias goes before both.
        QTest::newRow("alias over the plural") << "grace" << "Grace" << QStringList{"GRACE OF GOD"};
        QTest::newRow("alias with punctuation") << "jesus-christ" << "Jesus Christ" << QStringList{"JESUS, THE CHRIST"};
        QTest::newRow("name in capitals") << "trinity" << "Trinity" << QStringList{"TRINITY"};
        // COVENANT itself is not among the known headings, so the plural is taken. The next row is
        // the reverse: PROPHETS is unknown and PROPHET is found.
        QTest::newRow("an S added") << "covenant" << "Covenant" << QStringList{"COVENANTS"};
        QTest::newRow("an S removed") << "prophets" << "Prophets" << QStringList{"PROPHET"};
        // A topic without any matching heading gives an empty list, not an error.
        QTest::newRow("none") << "coronavirus" << "Coronavirus" << QStringList{};
    }
    void headingsComeFromAliasesThenTheName()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QStringList, headings);
        const std::set<std::string> known{"GRACE OF GOD", "GRACES", "GRACE", "JESUS, THE CHRIST", "TRINITY", "COVENANTS", "PROPHET"};
        QStringList found;
        for (const std::string &heading : headingsForTopic(id.toStdString(), name.toStdString(), known))
            found.append(QString::fromStdString(heading));
        QCOMPARE(found, headings);
    }

    // Reads what the importer made of the Nave module and the proof texts.
    void builtDetailFilesCarryTheCitedAndConfessionalVerses()
    {
        const Json trinity = topicAssetJson("topics/detail/trinity.json").at("scripture");
        QCOMPARE(trinity.front().at("book_id"), Json("genesis"));
        QCOMPARE(trinity.front().at("chapter"), Json(1));
        QCOMPARE(trinity.front().at("verse"), Json(26));
        // Set at the first confessional row. A cited row after that fails, which proves the order
        // in one pass.
        bool sawConfessional = false;
        for (const Json &row : trinity) {
            if (row.at("source") == "confessional") {
                sawConfessional = true;
                continue;
            }
            QVERIFY(!sawConfessional); // confessional rows come last
            // Cited rows carry fixed counts: one author, and no letters or confessions.
            // Confessional rows have left the loop body by now and are not held to this.
            QCOMPARE(row.at("source"), Json("corpus-citation"));
            QCOMPARE(row.at("author_count"), Json(1));
            QCOMPARE(row.at("letter_count"), Json(0));
            QCOMPARE(row.at("confession_count"), Json(0));
        }
        QVERIFY(sawConfessional);

        // The row may stand anywhere in the list and come from either source, so the loop only
        // gathers whether one matched.
        bool hebrews11 = false;
        const Json faith = topicAssetJson("topics/detail/faith.json");
        for (const Json &row : faith.at("scripture"))
            hebrews11 |= row.at("book_id") == "hebrews" && row.at("chapter") == 11 && row.at("verse") == 1;
        QVERIFY(hebrews11);
    }

    void noBuiltRowIsAnAiTagAndEveryProofTextIsAKjvVerse()
    {
        const std::set<TopicVerse> kjv = kjvVerseSet();
        const QStringList files = QDir(assetPath("topics/detail")).entryList({"*.json"}, QDir::Files);
        // With an empty folder the loop below would pass without checking anything.
        QVERIFY(files.size() > 200);
        int confessionalTopics = 0;
        for (const QString &file : files) {
            bool confessional = false;
            const Json detail = topicAssetJson("topics/detail/" + file);
            for (const Json &row : detail.at("scripture")) {
                QVERIFY2(row.at("source") != "llm", qPrintable(file));
                // Also catches a chapter or verse number beyond the end of its book, which a check
                // of the book id alone would let through.
                QVERIFY2(kjv.count(topicVerseOfRow(row)), qPrintable(file));
                if (row.at("source") == "confessional") {
                    confessional = true;
                    QVERIFY(row.at("confession_count").get<int>() >= 1 && row.at("confession_count").get<int>() <= 2);
                }
            }
            // Adds one for a topic with any confessional row, however many it has.
            confessionalTopics += confessional;
        }
        QVERIFY(confessionalTopics >= 20);
        const Json counts = topicAssetJson("topics/counts.json");
        // The keys must be there and hold empty objects. at() throws if one is absent, so a
        // missing key does not pass for an empty one.
        for (const char *key : {"letterCounts", "hymnCounts", "letterTopicIds", "hymnTopicIds"})
            QCOMPARE(counts.at(key), Json::object());
    }

    void theTopicCloudIsRebuiltByteForByte()
    {
        std::vector<CloudTopic> topics;
        for (const Topic &topic : defaultTopics()) {
            const QString relative = "topics/detail/" + topic.id + ".json";
            // A default topic without a detail file is left out of the cloud and is not an error.
            if (!QFile::exists(assetPath(relative)))
                continue;
            CloudTopic cloud{topic.id.toStdString(), topic.name.toStdString(), {}, {}};
            // Rows may name a verse twice, once cited and once confessional. seen lets the first
            // through, so cloud.verses keeps the order of the rows without repeats.
            std::set<TopicVerse> seen;
            const Json detail = topicAssetJson(relative);
            for (const Json &row : detail.at("scripture")) {
                const TopicVerse verse = topicVerseOfRow(row);
                if (seen.insert(verse).second)
                    cloud.verses.push_back(verse);
                cloud.cited.insert(verse);
            }
            topics.push_back(std::move(cloud));
        }
        std::vector<std::pair<std::string, std::string>> books;
        for (const BibleBookEntry &book : bibleBookTable())
            books.emplace_back(book.id, book.name);
        const std::string first = topicCloudOf(topics, books).dump();
        // Building twice from the same input must give the same text. Without that, the comparison
        // with the shipped file below could pass or fail by chance.
        QCOMPARE(topicCloudOf(topics, books).dump(), first);
        // Compares the raw bytes and not parsed JSON, so a change in spacing, key order or number
        // format fails too.
        QCOMPARE(topicAssetBytes("topics/topic_cloud.json").toStdString(), first);

        const Json cloud = Json::parse(first);
        QCOMPARE(cloud.at("books").size(), 66u);
        QCOMPARE(cloud.at("books").front(), Json::array({"genesis", "Genesis"}));
        // The byte comparison would accept a limit broken in builder and file alike, so the limits
        // are tested on their own.
        for (const Json &topic : cloud.at("topics")) {
            QVERIFY(topic.at("n").get<int>() >= 3);
            QVERIFY(topic.at("nb").size() <= 12);
            for (const Json &link : topic.at("nb"))
                QVERIFY(link.at(1).get<int>() >= 2 && link.at(3).size() <= 3);
        }
    }
};

LECTORIO_TEST(TopicImportTest)
#include "topic_import_test.moc"
