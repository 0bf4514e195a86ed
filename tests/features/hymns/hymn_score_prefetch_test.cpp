/*
 * Runs the score prefetch against a test catalogue and checks what lands in the cache folder on
 * disk. HymnScoreCatalogEnv supplies the rows, the published scores, the online state and a record
 * of reads, so a test can compare both the result and the number of requests. The first tests call
 * the prefetch directly; the last one reaches it through the hooks that installing and
 * uninstalling a hymnal set off.
 */
#include "bootstrap/hymn_score_hooks.h"
#include "features/hymns/application/hymn_score_cache.h"
#include "features/hymns/application/hymn_score_map_loader.h"
#include "hymn_score_catalog_env.h"
#include "models/catalog/hymnal_catalog_entry.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/local_library_wiper.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kPrefetchSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";

// Each cached hymn has a folder named by its id. QDir sorts by name by default, which the ordered
// comparisons rely on, and a missing hymn_scores folder gives an empty list.
QStringList cachedScoreFolders(const QString &documents)
{
    return QDir(documents + "/hymn_scores").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

class HymnScorePrefetchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void idsAreReadInBatchesOfForty()
    {
        HymnScoreCatalogEnv env;
        QStringList ids;
        // Two digits with a leading zero keep the order by name equal to the order by number.
        for (int i = 1; i <= 95; ++i)
            ids.push_back(QStringLiteral("h%1").arg(i, 2, 10, QLatin1Char('0')));
        for (const QString &id : ids) {
            // One score falls in each batch: 1 to 40, 41 to 80 and 81 to 95. The other rows have a
            // null score address and add nothing to the count.
            if (id == "h05" || id == "h50" || id == "h95")
                env.publishScore(id, kPrefetchSvg, smallScoreMap().toUtf8(), "Lyrics of " + id);
            else
                env.seedRow(id, Json{{"score_svg_url", nullptr}});
        }
        const int catalogueReadsBefore = env.content().readsOf("/hymn_catalog");
        QList<double> progress;
        const auto cached =
            runWithin(HymnScores::prefetchHymnScores(ids, [&progress](double p) { progress.push_back(p); }), 60s);
        QCOMPARE(cached, std::optional<int>(3));
        // Progress is reported after each batch as ids handled out of 95, whether or not they had
        // a score.
        QCOMPARE(progress, QList<double>({40.0 / 95, 80.0 / 95, 1.0}));
        QCOMPARE(env.content().readsOf("/hymn_catalog") - catalogueReadsBefore, 3);
        QCOMPARE(cachedScoreFolders(env.content().documents()), QStringList({"h05", "h50", "h95"}));
        const auto entry = runWithin(HymnScoreCache::instance().read("h50"), 5s);
        QCOMPARE(entry->lyrics, std::optional<QString>("Lyrics of h50"));

        // Current entries count again without a download.
        (void)env.takeScoreReads();
        QCOMPARE(runWithin(HymnScores::prefetchHymnScores({"h05", "h50"}), 30s), std::optional<int>(2));
        QVERIFY(env.takeScoreReads().isEmpty());
    }

    void offlineOrEmptyLists()
    {
        HymnScoreCatalogEnv env;
        // An empty list is a success with count 0, while being offline gives no value, so callers
        // can tell the two apart.
        QCOMPARE(runWithin(HymnScores::prefetchHymnScores({}), 10s), std::optional<int>(0));
        env.setOnline(false);
        QCOMPARE(runWithin(HymnScores::prefetchHymnScores({"our-help"}), 10s), std::nullopt);
    }

    void installingAHymnalCachesItsScoresAndUninstallingRemovesThem()
    {
        HymnScoreCatalogEnv env;
        // The hooks must be in place before the install, since they make it fetch the scores. The
        // scores are published first for the same reason.
        attachHymnScoreHooks();
        for (const QString id : {"pdh-1", "pdh-2", "pdh-3"})
            env.publishScore(id, kPrefetchSvg, smallScoreMap().toUtf8());
        const QString dataUrl =
            env.content().publish("hymnals", "pdh/index.json", InstalledContentEnv::fixture("hymnal_three_hymns.json"));
        const HymnalCatalogEntry entry{.id = "pdh", .name = "Three Public-Domain Hymns", .shortCode = "PDH",
                                       .tradition = "Protestant", .dataUrl = dataUrl, .hymnCount = 3, .version = 1};
        runWithin(HymnCollectionCatalogService::instance().downloadAndInstall(entry), 60s);
        QCOMPARE(cachedScoreFolders(env.content().documents()), QStringList({"pdh-1", "pdh-2", "pdh-3"}));
        // The key joins the hymnal's id and version, here pdh and 1.
        QCOMPARE(env.content().preferences().getBool("hymnal_scores_cached.pdh.v1"), true);

        runWithin(HymnStorageService::instance().uninstall("pdh"), 30s);
        QVERIFY(cachedScoreFolders(env.content().documents()).isEmpty());
        // The loader, the hymn source and the wiper are shared by the whole process, so they are
        // put back for the tests that follow.
        setHymnScoreMapLoader({});
        HymnDataService::instance().setDownloadedHymnSource(nullptr);
        LocalLibraryWiper::resetForTesting();
    }
};

LECTORIO_TEST(HymnScorePrefetchTest)
#include "hymn_score_prefetch_test.moc"
