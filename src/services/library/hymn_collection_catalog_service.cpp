/*
 * Fetches the hymnal catalogue and carries a chosen row through to an installed hymnal with cached
 * scores. An install stores the data file, then the cover, then the manifest entry held by
 * HymnStorageService, and last runs the score prefetch over the hymn ids in the stored document. A
 * preference flag per hymnal and version records that the scores are done.
 * refreshOutdatedInstalls() compares installed versions with the catalogue, and backfillScores()
 * uses the flags to repeat score stages that did not finish.
 */
#include "services/library/hymn_collection_catalog_service.h"

#include "platform/preference_store.h"
#include "services/bible/translation_ids.h"
#include "services/downloads/catalog_file_store.h"
#include "services/library/catalogue_rows.h"
#include "services/library/hymn_storage_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/installed_content_files.h"
#include "services/session/supabase_config.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace lectorio {
namespace {

// Empty until setScorePrefetch() is called; while it is empty, cacheScores() ends without setting
// a flag.
HymnCollectionCatalogService::ScorePrefetch g_scorePrefetch;

std::function<void(double)> scaledProgress(std::function<void(double)> onProgress, double from, double span)
{
    if (!onProgress)
        return {};
    // With from 0.3 and span 0.7, a stage that reports 0.5 is passed on as 0.3 + 0.7 * 0.5 = 0.65.
    return [onProgress = std::move(onProgress), from, span](double p) { onProgress(from + span * p); };
}

} // namespace

HymnCollectionCatalogService &HymnCollectionCatalogService::instance()
{
    static HymnCollectionCatalogService service;
    return service;
}

void HymnCollectionCatalogService::setScorePrefetch(ScorePrefetch prefetch) { g_scorePrefetch = std::move(prefetch); }

QString HymnCollectionCatalogService::_scoresKey(const QString &hymnalId, int version)
{
    // The version in the key makes a new version start without a flag: one set for v3 says nothing
    // about v4, whose scores are cached afresh.
    return QStringLiteral("hymnal_scores_cached.") + hymnalId + QStringLiteral(".v") + QString::number(version);
}

QCoro::Task<QList<HymnalCatalogEntry>> HymnCollectionCatalogService::fetchCatalog()
{
    const Json rows = co_await fetchCatalogueRows(QStringLiteral("hymnal_catalog"), QStringLiteral("name"));
    co_return catalogueEntries<HymnalCatalogEntry>(rows);
}

QCoro::Task<> HymnCollectionCatalogService::downloadAndInstall(HymnalCatalogEntry entry,
                                                               std::function<void(double)> onProgress)
{
    try {
        // Checked before the id becomes a folder name. This is a plain function, not a coroutine,
        // so the exception is wrapped in a failed task and reaches the caller at co_await.
        requireSafePathId(entry.id, "hymnal id");
    } catch (...) {
        return failedInstall<void>(std::current_exception());
    }
    const QString key = entry.id;
    return _installs.run(key, [entry, onProgress] { return _downloadAndInstall(entry, onProgress); });
}

QCoro::Task<> HymnCollectionCatalogService::_downloadAndInstall(HymnalCatalogEntry entry,
                                                                std::function<void(double)> onProgress)
{
    const QString folder = installedContentRoot(QStringLiteral("hymnals")) + QLatin1Char('/') + entry.id;
    makeItemFolder(folder);
    const QString dataPath = folder + QStringLiteral("/index.compact.json");
    co_await storeCatalogFile(entry.dataUrl, dataPath, entry.fileSizeBytes, scaledProgress(onProgress, 0.0, 0.3),
                              jsonObjectWithList("hymns"));
    // Stays unset when the row has no cover address or an empty one, so the manifest entry then
    // names no cover file.
    std::optional<QString> coverPath;
    if (entry.coverUrl && !entry.coverUrl->isEmpty()) {
        coverPath = folder + QStringLiteral("/cover.png");
        co_await storeCatalogImage(*entry.coverUrl, *coverPath);
    }
    // A named record: g++ 12 destroys a braced temporary inside co_await twice.
    const HymnalManifestEntry installed{
        .id = entry.id,
        .name = entry.name,
        .shortCode = entry.shortCode,
        .tradition = entry.tradition,
        .yearPublished = entry.yearPublished,
        .description = entry.description,
        .coverPath = coverPath,
        .dataPath = dataPath,
        .hymnCount = entry.hymnCount,
        .installedAt = QDateTime::currentMSecsSinceEpoch(),
        .version = entry.version,
        .fileSizeBytes = QFileInfo(dataPath).size(),
    };
    // Comes after the files, so a failed data download leaves the manifest as it was, and before
    // the scores, because cacheScores() finds the document through the manifest.
    co_await HymnStorageService::instance().install(installed);
    // If this throws, the task fails but the hymnal stays installed with its flag unset, which
    // leaves the scores to backfillScores().
    co_await instance().cacheScores(entry.id, entry.version, scaledProgress(onProgress, 0.3, 0.7));
    if (onProgress)
        onProgress(1.0);
}

QCoro::Task<> HymnCollectionCatalogService::cacheScores(QString hymnalId, int version,
                                                        std::function<void(double)> onProgress)
{
    const auto document = co_await HymnStorageService::instance().loadInstalledHymnal(hymnalId);
    if (!g_scorePrefetch)
        co_return;
    const QStringList ids = document ? HymnStorageService::hymnIdsOf(*document) : QStringList();
    const std::optional<int> cached = co_await g_scorePrefetch(ids, onProgress);
    // A count of 0 also sets the flag; only a missing count leaves it unset for a later try.
    if (cached)
        PreferenceStore::instance().setBool(_scoresKey(hymnalId, version), true);
}

QCoro::Task<> HymnCollectionCatalogService::refreshOutdatedInstalls()
{
    const QList<HymnalManifestEntry> installed = HymnStorageService::instance().manifest();
    if (!SupabaseConfig::isConfigured() || installed.isEmpty())
        co_return;
    QList<HymnalCatalogEntry> catalog;
    try {
        catalog = co_await fetchCatalog();
    } catch (const std::exception &error) {
        qWarning("HymnCollectionCatalogService.refreshOutdatedInstalls: catalogue not read: %s", error.what());
        co_return;
    }
    QHash<QString, HymnalCatalogEntry> rowById;
    for (const HymnalCatalogEntry &row : catalog)
        rowById.insert(row.id, row);
    for (const HymnalManifestEntry &entry : installed) {
        const auto row = rowById.constFind(entry.id);
        // An equal version is skipped too: with version 3 installed, a row at 3 changes nothing
        // and a row at 4 reinstalls. A hymnal the catalogue no longer lists is left alone.
        if (row == rowById.constEnd() || row->version <= entry.version)
            continue;
        try {
            co_await downloadAndInstall(*row);
        } catch (const std::exception &error) {
            qWarning("HymnCollectionCatalogService: reinstall of %s failed: %s", qPrintable(entry.id), error.what());
        }
    }
    // Reads the manifest again, so it also covers versions installed by the loop above whose score
    // stage failed.
    co_await backfillScores();
}

QCoro::Task<> HymnCollectionCatalogService::backfillScores()
{
    // Asked once before the loop; a change of network during the run does not stop it.
    if (co_await ConnectivityService::instance().currentType() != NetworkType::wifi)
        co_return;
    const QList<HymnalManifestEntry> installed = HymnStorageService::instance().manifest();
    for (const HymnalManifestEntry &entry : installed) {
        if (PreferenceStore::instance().getBool(_scoresKey(entry.id, entry.version)).value_or(false))
            continue;
        try {
            co_await cacheScores(entry.id, entry.version);
        } catch (const std::exception &error) {
            qWarning("HymnCollectionCatalogService: scores of %s not cached: %s", qPrintable(entry.id), error.what());
        }
    }
}

} // namespace lectorio
