#include "hymn_test_support.h"
#include "services/connectivity/connectivity_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "support/json_object.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QStringList titlesOfHymns(const QList<Hymn> &hymns)
{
    QStringList ids;
    for (const Hymn &hymn : hymns)
        ids.push_back(hymn.id);
    return ids;
}

// The hymn ids of every score prefetch; each answers a count unless told not to.
struct ScorePrefetchLog {
    QList<QStringList> asked;
    bool answers = true;
};

QCoro::Task<std::optional<int>> loggedScorePrefetch(QStringList ids, std::shared_ptr<ScorePrefetchLog> log)
{
    log->asked.push_back(ids);
    if (!log->answers)
        co_return std::nullopt;
    co_return int(ids.size());
}

std::shared_ptr<ScorePrefetchLog> logScorePrefetches()
{
    auto log = std::make_shared<ScorePrefetchLog>();
    HymnCollectionCatalogService::setScorePrefetch(
        [log](QStringList ids, std::function<void(double)>) { return loggedScorePrefetch(std::move(ids), log); });
    return log;
}

Json hymnalCatalogRow(const QString &dataUrl, int version)
{
    Json row = obj("{\"id\": \"psalter\", \"name\": \"Psalms of the Church\", \"short_code\": \"PSA\","
                   " \"tradition\": \"Reformed\", \"hymn_count\": 2}");
    row["data_url"] = dataUrl.toStdString();
    row["version"] = version;
    return Json::array({row});
}

// The psalter installed from the catalogue at version 1 with its scores flagged.
void installPsalterVersionOne(InstalledContentEnv &env)
{
    const QString dataUrl =
        env.publish("hymnals", "psalter/v1.json", InstalledContentEnv::fixtureFile("hymns/psalter.json"));
    runToEnd(HymnCollectionCatalogService::instance().downloadAndInstall(HymnalCatalogEntry{
        .id = "psalter", .name = "Psalms of the Church", .shortCode = "PSA", .dataUrl = dataUrl, .version = 1}));
    QCOMPARE(env.preferences().getBool("hymnal_scores_cached.psalter.v1"), std::optional<bool>(true));
}

} // namespace

class HymnCatalogTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ConnectivityService::instance().setSourceForTesting(nullptr); }

    void catalogueLibraryOfApprovedRowsKeptOnceBuilt()
    {
        InstalledContentEnv env;
        seedFixtureRows(env, "hymn_catalog", "hymn_catalog_rows.json");
        const HymnLibrary library = runWithin(HymnDataService::instance().loadCatalog(), 10s);
        QCOMPARE(titlesOfHymns(library.hymns), QStringList({"our-help", "old-hundredth"}));
        QCOMPARE(library.appearances.first().audioUrl,
                 std::optional<QString>("https://example.org/recordings/our-help.mp3"));
        QCOMPARE(library.sources.size(), 1);
        QCOMPARE(env.readsOf("/rest/v1/hymn_catalog"), 1);
        QCOMPARE(runWithin(HymnDataService::instance().loadCatalog(), 10s), library);
        QCOMPARE(env.readsOf("/rest/v1/hymn_catalog"), 1);
        // The installed library is its own.
        QCOMPARE(runWithin(HymnDataService::instance().load(), 10s), HymnLibrary::empty());
    }

    void unconfiguredCatalogueGivesTheInstalledLibraryAndKeepsNothing()
    {
        InstalledContentEnv env;
        installHymnalFixture(env, "praise", "Hymns of Praise", "hymns_of_praise.json");
        seedFixtureRows(env, "hymn_catalog", "hymn_catalog_rows.json");
        seedFixtureRows(env, "hymn_scripture_index", "hymn_scripture_index_rows.json");
        {
            UnconfiguredBackend placeholder;
            const HymnLibrary installed = runWithin(HymnDataService::instance().loadCatalog(), 10s);
            QCOMPARE(titlesOfHymns(installed.hymns), QStringList({"old-hundredth", "doxology"}));
            QVERIFY(runWithin(HymnDataService::instance().catalogHymnsForVerse("psalms", 90, 1), 10s).isEmpty());
            QVERIFY(runWithin(HymnDataService::instance().catalogHymnsForChapters("psalms", 90, 90), 10s).isEmpty());
            QCOMPARE(env.readsOf("/rest/v1/hymn_catalog") + env.readsOf("/rest/v1/hymn_scripture_index"), 0);
        }
        const HymnLibrary catalog = runWithin(HymnDataService::instance().loadCatalog(), 10s);
        QCOMPARE(titlesOfHymns(catalog.hymns), QStringList({"our-help", "old-hundredth"}));
    }

    void failedCatalogueQueryGivesTheInstalledLibrary()
    {
        InstalledContentEnv env;
        installHymnalFixture(env, "praise", "Hymns of Praise", "hymns_of_praise.json");
        // An unknown column fails the catalogue query.
        env.server().registerTable(local::TableLayout{"hymn_catalog", {{"id", local::ColumnType::Text}}, {"id"}, {}, false});
        const HymnLibrary library = runWithin(HymnDataService::instance().loadCatalog(), 10s);
        QCOMPARE(titlesOfHymns(library.hymns), QStringList({"old-hundredth", "doxology"}));
    }

    void hymnsOfAVerseOrChapterSpan()
    {
        InstalledContentEnv env;
        seedFixtureRows(env, "hymn_catalog", "hymn_catalog_rows.json");
        seedFixtureRows(env, "hymn_scripture_index", "hymn_scripture_index_rows.json");
        auto &hymns = HymnDataService::instance();
        QCOMPARE(titlesOfHymns(runWithin(hymns.catalogHymnsForVerse("psalms", 90, 2), 10s)), QStringList({"our-help"}));
        QVERIFY(runWithin(hymns.catalogHymnsForVerse("psalms", 90, 3), 10s).isEmpty());
        QCOMPARE(titlesOfHymns(runWithin(hymns.catalogHymnsForVerse("isaiah", 41, 5), 10s)), QStringList({"our-help"}));
        QCOMPARE(titlesOfHymns(runWithin(hymns.catalogHymnsForVerse("psalms", 100, 4), 10s)),
                 QStringList({"old-hundredth"}));
        // The doxology has no hymnal in the catalogue, so it is no catalogue hymn.
        QVERIFY(runWithin(hymns.catalogHymnsForVerse("psalms", 150, 6), 10s).isEmpty());
        QCOMPARE(titlesOfHymns(runWithin(hymns.catalogHymnsForChapters("psalms", 89, 101), 10s)),
                 QStringList({"our-help", "old-hundredth"}));
        QVERIFY(runWithin(hymns.catalogHymnsForChapters("psalms", 102, 140), 10s).isEmpty());
    }

    void chapterSpansOverlap_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("found");
        QTest::newRow("5..9") << 5 << 9 << true;
        QTest::newRow("1..3") << 1 << 3 << true;
        QTest::newRow("4..4") << 4 << 4 << true;
        QTest::newRow("6..9") << 6 << 9 << false;
        QTest::newRow("1..2") << 1 << 2 << false;
    }

    void chapterSpansOverlap()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, found);
        InstalledContentEnv env;
        seedFixtureRows(env, "hymn_catalog", "hymn_catalog_rows.json");
        env.server().seedRows("hymn_scripture_index",
                              json::parse(QByteArray("[{\"id\": \"s\", \"hymn_id\": \"our-help\", \"book_id\": \"job\","
                                                     " \"chapter_start\": 3, \"chapter_end\": 5},"
                                                     " {\"id\": \"t\", \"hymn_id\": \"old-hundredth\","
                                                     " \"book_id\": \"job\"}]")));
        const QList<Hymn> cited =
            runWithin(HymnDataService::instance().catalogHymnsForChapters("job", first, last), 10s);
        QCOMPARE(titlesOfHymns(cited), found ? QStringList({"our-help"}) : QStringList());
    }

    void indexRowCoversVerse_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<bool>("covers");
        const QByteArray span("{\"chapter_start\": 3, \"verse_start\": 10, \"chapter_end\": 5, \"verse_end\": 7}");
        QTest::newRow("3:10 from verse 10") << span << 3 << 10 << true;
        QTest::newRow("3:9 before it") << span << 3 << 9 << false;
        QTest::newRow("4:1 between") << span << 4 << 1 << true;
        QTest::newRow("5:7 up to verse 7") << span << 5 << 7 << true;
        QTest::newRow("5:8 after it") << span << 5 << 8 << false;
        QTest::newRow("6:1 outside") << span << 6 << 1 << false;
        const QByteArray whole("{\"chapter_start\": 3, \"chapter_end\": 5, \"verse_end\": 2}");
        QTest::newRow("no start verse covers all") << whole << 5 << 40 << true;
        QTest::newRow("no start chapter never") << QByteArray("{\"verse_start\": 1}") << 1 << 1 << false;
        const QByteArray one("{\"chapter_start\": 8, \"verse_start\": 28}");
        QTest::newRow("one verse") << one << 8 << 28 << true;
        QTest::newRow("one verse, the next") << one << 8 << 29 << false;
        const QByteArray range("{\"chapter_start\": 8, \"verse_start\": 28, \"verse_end\": 30}");
        QTest::newRow("in one chapter") << range << 8 << 30 << true;
        QTest::newRow("in one chapter, before") << range << 8 << 27 << false;
    }

    void indexRowCoversVerse()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(bool, covers);
        QCOMPARE(HymnDataService::_refRowCoversVerse(json::parseObject(row), chapter, verse), covers);
    }

    void outdatedHymnalIsReinstalledAndItsScoresCachedOnWifi()
    {
        InstalledContentEnv env;
        auto prefetches = logScorePrefetches();
        installPsalterVersionOne(env);
        const QString newer =
            env.publish("hymnals", "psalter/v2.json", InstalledContentEnv::fixtureFile("hymns/hymns_of_praise.json"));
        env.server().seedRows("hymnal_catalog", hymnalCatalogRow(newer, 2));
        // On a cellular network, and the reinstall's own score caching fails.
        prefetches->asked.clear();
        prefetches->answers = false;
        auto source = std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::mobile});
        ConnectivityService::instance().setSourceForTesting(source);
        runWithin(HymnCollectionCatalogService::instance().refreshOutdatedInstalls(), 10s);
        QCOMPARE(HymnStorageService::instance().getEntry("psalter")->version, 2);
        QCOMPARE(prefetches->asked.size(), 1); // the reinstall's; no back-fill
        QVERIFY(!env.preferences().contains("hymnal_scores_cached.psalter.v2"));

        // On Wi-Fi the back-fill caches version 2 though version 1 is flagged.
        prefetches->asked.clear();
        prefetches->answers = true;
        source->setCurrent({ConnectionKind::ethernet});
        runWithin(HymnCollectionCatalogService::instance().backfillScores(), 10s);
        QCOMPARE(prefetches->asked, QList<QStringList>({{"old-hundredth", "doxology"}}));
        QCOMPARE(env.preferences().getBool("hymnal_scores_cached.psalter.v2"), std::optional<bool>(true));
        QCOMPARE(env.preferences().getBool("hymnal_scores_cached.psalter.v1"), std::optional<bool>(true));
        // Flagged now: nothing more to cache.
        runWithin(HymnCollectionCatalogService::instance().backfillScores(), 10s);
        QCOMPARE(prefetches->asked.size(), 1);
    }

    void backfillRunsOnlyOnWifi()
    {
        InstalledContentEnv env;
        auto prefetches = logScorePrefetches();
        installPsalterVersionOne(env);
        env.preferences().remove("hymnal_scores_cached.psalter.v1");
        prefetches->asked.clear();
        auto source = std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::mobile});
        ConnectivityService::instance().setSourceForTesting(source);
        env.server().seedRows("hymnal_catalog", hymnalCatalogRow(env.publicUrl("hymnals", "psalter/v1.json"), 1));
        runWithin(HymnCollectionCatalogService::instance().refreshOutdatedInstalls(), 10s);
        QVERIFY(prefetches->asked.isEmpty());
        source->setCurrent({ConnectionKind::wifi});
        runWithin(HymnCollectionCatalogService::instance().refreshOutdatedInstalls(), 10s);
        QCOMPARE(prefetches->asked.size(), 1);
        QCOMPARE(HymnStorageService::instance().getEntry("psalter")->version, 1);
    }

    void failingCatalogueRunsNeitherReinstallNorBackfill()
    {
        InstalledContentEnv env;
        auto prefetches = logScorePrefetches();
        installPsalterVersionOne(env);
        env.preferences().remove("hymnal_scores_cached.psalter.v1");
        prefetches->asked.clear();
        ConnectivityService::instance().setSourceForTesting(std::make_shared<ScriptedConnectivitySource>());
        // A row without its required data address fails the catalogue read.
        env.server().seedRows("hymnal_catalog", json::parse(QByteArray(
            "[{\"id\": \"psalter\", \"name\": \"Psalms\", \"short_code\": \"PSA\", \"version\": 9}]")));
        runWithin(HymnCollectionCatalogService::instance().refreshOutdatedInstalls(), 10s);
        QVERIFY(prefetches->asked.isEmpty());
        QCOMPARE(HymnStorageService::instance().getEntry("psalter")->version, 1);
    }
};

LECTORIO_TEST(HymnCatalogTest)
#include "hymn_catalog_test.moc"
