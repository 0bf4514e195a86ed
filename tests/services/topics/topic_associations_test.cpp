/*
 * Checks the lists, counts and groupings TopicAssociationsService gives for topics, and how
 * offlineTopicDetail reads the built-in files, with a TopicBackend in place of server, network and
 * files. A test fills tables or assets, runs the coroutines to their end with runWithin, compares
 * the result, and then looks at which tables or files were read to learn where the answer came
 * from. The service is a process-wide singleton, so the backend must be built before the first
 * call and outlive the last one: its constructor and destructor are what reset the service.
 */
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_offline_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "topic_backend.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The item column is a parameter because the two link tables name it differently (letter_id,
// hymn_id). No id is set here; TopicBackend::seed adds one to each row.
Json topicLinkRows(const char *itemColumn, int count, const char *topic = "grace")
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(Json{{itemColumn, "item-" + std::to_string(i)}, {"topic_id", topic}});
    return rows;
}

// The year is a Json rather than an int so that a test can pass a null for an undated letter.
Json letterCatalogueRow(const char *id, const char *title, Json year)
{
    return Json{{"id", id}, {"title", title}, {"author", "An Author"}, {"year_written", year}, {"tradition", "Reformed"}};
}

// Keeps the order of the list, so comparing the ids also checks the sorting.
QStringList letterIdsOf(const QList<TopicLetterSummary> &letters)
{
    QStringList ids;
    for (const TopicLetterSummary &letter : letters)
        ids.append(letter.id);
    return ids;
}

} // namespace

// Q_OBJECT stands in a .cpp file here, which is why the .moc file has to be included at the end.
// Each test function builds its own TopicBackend, so no counts or file reads carry over from the
// test before.
class TopicAssociationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without a configured address everything comes from the files. Counts must be JSON numbers
    // and lose their fraction (3.7 becomes 3), while the string "3" is dropped. In a list of topic
    // ids the number 7 turns into the text "7", and an entry that is not a list is left out.
    void unconfiguredAsksNoNetworkAndReadsTheBuiltInFiles()
    {
        TopicBackend backend;
        // Has to follow the construction of the backend, whose constructor sets SUPABASE_URL to
        // the local server.
        backend.unconfigure();
        backend.putAsset("topics/counts.json", R"({"letterCounts": {"grace": 3.7, "faith": "3", "hope": 2},
            "hymnCounts": {"grace": 1}, "letterTopicIds": {"l1": ["grace", 7], "bad": "grace"}})");
        // The third entry has no hymn_catalog object and is passed over without spoiling the other
        // two, hence the size of 2 below.
        backend.putAsset("topics/detail/grace.json",
                         R"({"hymns": [{"hymn_catalog": {"id": "h1", "title": "amazing"}, "attestation_kind": "word"},
                                       {"hymn_catalog": {"id": "h2", "title": "Zion"}}, {"no_catalogue": true}]})");
        TopicAssociationsService &service = TopicAssociationsService::instance();
        runWithin(service.ensureLoaded(), 10s);
        QVERIFY(service.isLoaded());
        QCOMPARE(service.letterCounts->value("grace"), 3);
        QVERIFY(!service.letterCounts->contains("faith"));
        QCOMPARE(service.letterCounts->value("hope"), 2);
        QCOMPARE(service.letterTopicIds->value("l1"), QStringList({"grace", "7"}));
        QVERIFY(!service.letterTopicIds->contains("bad"));
        // The counts file has no hymnTopicIds key, which gives an empty map and not a failed load.
        QVERIFY(service.hymnTopicIds->isEmpty());

        const QList<TopicHymnSummary> hymns = runWithin(service.hymnsForTopic("grace"), 10s);
        QCOMPARE(hymns.size(), 2);
        QCOMPARE(hymns.at(0).id, QStringLiteral("h2")); // upper case sorts first
        QCOMPARE(hymns.at(1).attestationKind, std::optional<QString>("word"));
        // The file names no kind for this hymn, so "hymn" is the default.
        QCOMPARE(hymns.at(1).kind, QStringLiteral("hymn"));
        QCOMPARE(backend.network().checks, 0);
        // takeReads hands out one table at a time, so both link tables are asked about separately.
        QVERIFY(backend.takeReads("letter_topics").isEmpty());
        QVERIFY(backend.takeReads("hymn_topics").isEmpty());
    }

    // An empty answer from the backend is final. The file does hold a hymn for the topic, so
    // falling back to it would show up both in the list and in assetReads.
    void onlineWithNoTaggedHymnsReadsNoFile()
    {
        TopicBackend backend;
        backend.putAsset("topics/detail/grace.json", R"({"hymns": [{"hymn_catalog": {"id": "h1", "title": "A"}}]})");
        const QList<TopicHymnSummary> hymns = runWithin(TopicAssociationsService::instance().hymnsForTopic("grace"), 10s);
        QVERIFY(hymns.isEmpty());
        QCOMPARE(backend.takeReads("hymn_topics").size(), 1);
        QVERIFY(backend.assetReads().isEmpty());
    }

    // The expected order is e (1200), then a and b (both 1540, Alpha before Beta), then u, because
    // a letter without a year goes last. Neither the catalogue rows nor the links are seeded in
    // that order, so the result has to come from sorting.
    void onlineListsEmbedTheCatalogueAndSortByYearThenTitle()
    {
        TopicBackend backend;
        backend.seed("letters_catalog", Json::array({letterCatalogueRow("b", "Beta", 1540),
                                                     letterCatalogueRow("a", "Alpha", 1540),
                                                     letterCatalogueRow("u", "Undated", Json()),
                                                     letterCatalogueRow("e", "Early", 1200)}));
        Json links = Json::array();
        // "gone" has a link but no catalogue row, and must drop out of the list.
        for (const char *id : {"u", "b", "a", "e", "gone"})
            links.push_back(Json{{"letter_id", id}, {"topic_id", "grace"}, {"attestation_kind", "definition"}});
        // A second link of the same letter under another topic: without the filter on topic_id,
        // "a" would be listed twice.
        links.push_back(Json{{"letter_id", "a"}, {"topic_id", "faith"}});
        backend.seed("letter_topics", links);

        const QList<TopicLetterSummary> letters =
            runWithin(TopicAssociationsService::instance().lettersForTopic("grace"), 10s);
        QCOMPARE(letterIdsOf(letters), QStringList({"e", "a", "b", "u"}));
        QCOMPARE(letters.first().formattedYear(), std::optional<QString>("1200"));
        QCOMPARE(letters.last().formattedYear(), std::nullopt);
        QCOMPARE(letters.first().attestationKind, std::optional<QString>("definition"));
        QCOMPARE(letters.first().tradition, QStringLiteral("Reformed"));
    }

    // One object with a numeric id empties the whole list, including the good letter before it.
    // This is stricter than an entry with no catalogue object at all, which is merely passed over.
    void anUnreadableCatalogueObjectGivesAnEmptyListAndALogLine()
    {
        TopicBackend backend;
        backend.setOffline();
        backend.putAsset("topics/detail/grace.json",
                         R"({"letters": [{"letters_catalog": {"id": "ok", "title": "Fine"}},
                                         {"letters_catalog": {"id": 4, "title": "Bad id"}}]})");
        // Must be set before the call. QTest also fails the test if the announced warning never
        // arrives, so this line checks the logging too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TopicAssociationsService: lettersForTopic failed: "));
        const QList<TopicLetterSummary> letters =
            runWithin(TopicAssociationsService::instance().lettersForTopic("grace"), 10s);
        QVERIFY(letters.isEmpty());
        QVERIFY(backend.takeReads("letter_topics").isEmpty());
    }

    // Five of the six calls reach the file reader at most once per topic: the result is kept for
    // "faith", and so is the absence of a file for "missing". The name "../x" is turned down
    // before the reader is asked, so it does not appear in assetReads.
    void detailFilesAreReadOnceAndOnlyForTopicIds()
    {
        TopicBackend backend;
        backend.putAsset("topics/detail/faith.json", R"({"scripture": []})");
        QCoro::Task<std::optional<Json>> first = offlineTopicDetail("faith");
        // Started before the first task is awaited, so two overlapping requests must also share
        // one read.
        QCoro::Task<std::optional<Json>> second = offlineTopicDetail("faith");
        QVERIFY(runWithin(std::move(first), 10s).has_value());
        QVERIFY(runWithin(std::move(second), 10s).has_value());
        QVERIFY(runWithin(offlineTopicDetail("faith"), 10s).has_value());
        QVERIFY(!runWithin(offlineTopicDetail("missing"), 10s).has_value());
        QVERIFY(!runWithin(offlineTopicDetail("missing"), 10s).has_value());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a topic id"));
        QVERIFY(!runWithin(offlineTopicDetail("../x"), 10s).has_value());
        QCOMPARE(backend.assetReads(), QStringList({"topics/detail/faith.json", "topics/detail/missing.json"}));
    }

    // Only a page with fewer than 1000 rows ends the reading. Exactly 1000 rows therefore cost a
    // second, empty request, and 2500 rows are read as 1000, 1000 and 500.
    void fetchAllReadsPagesUntilAShortOne_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("exactly one page") << 1000 << 2;
        QTest::newRow("two and a half") << 2500 << 3;
        QTest::newRow("short") << 10 << 1;
    }
    void fetchAllReadsPagesUntilAShortOne()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        TopicBackend backend;
        backend.seed("hymn_topics", topicLinkRows("hymn_id", rows));
        const Json all = runWithin(TopicAssociationsService::_fetchAll("hymn_topics", "hymn_id, topic_id"), 30s);
        QCOMPARE(int(all.size()), rows);
        QCOMPARE(backend.takeReads("hymn_topics").size(), pages);
    }

    // Links are not made unique: the doubled l1 row counts twice for "grace" and lists the topic
    // twice under l1.
    void onlineLoadTalliesAndGroupsBothTables()
    {
        TopicBackend backend;
        backend.seed("letter_topics", Json::array({{{"letter_id", "l1"}, {"topic_id", "grace"}},
                                                   {{"letter_id", "l1"}, {"topic_id", "grace"}},
                                                   {{"letter_id", "l2"}, {"topic_id", "faith"}}}));
        backend.seed("hymn_topics", Json::array({{{"hymn_id", "h1"}, {"topic_id", "hope"}}}));
        TopicAssociationsService &service = TopicAssociationsService::instance();
        QCoro::Task<> first = service.ensureLoaded();
        // Called before the first load is awaited. The single read of letter_topics below shows
        // that both calls share one load.
        QCoro::Task<> second = service.ensureLoaded();
        runWithin(std::move(first), 10s);
        runWithin(std::move(second), 10s);
        QCOMPARE(service.letterCounts->value("grace"), 2);
        QCOMPARE(service.letterTopicIds->value("l1"), QStringList({"grace", "grace"}));
        QCOMPARE(service.hymnCounts->value("hope"), 1);
        QCOMPARE(service.hymnTopicIds->value("h1"), QStringList({"hope"}));
        QCOMPARE(backend.takeReads("letter_topics").size(), 1);
        QVERIFY(backend.assetReads().isEmpty());
    }

    // A failed table read still ends in a loaded service. hymn_topics holds no rows, so the count
    // of 2 can only come from the file, and the file's lack of letterCounts leaves that map empty.
    void aFailedOnlineLoadFallsBackToTheCountsFile()
    {
        TopicBackend backend;
        backend.server().failTable("letter_topics", "GET", 500);
        backend.putAsset("topics/counts.json", R"({"hymnCounts": {"grace": 2}})");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TopicAssociationsService: count load failed: "));
        TopicAssociationsService &service = TopicAssociationsService::instance();
        runWithin(service.ensureLoaded(), 10s);
        QVERIFY(service.isLoaded());
        QCOMPARE(service.hymnCounts->value("grace"), 2);
        QVERIFY(service.letterCounts->isEmpty());
    }
};

LECTORIO_TEST(TopicAssociationsTest)
#include "topic_associations_test.moc"
