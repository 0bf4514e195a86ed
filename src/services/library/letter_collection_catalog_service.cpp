/*
 * Lists the letter collections on offer and turns a row into either a document in memory or an
 * installed folder. Both ways look at the address to choose between one file and a chunk list, and
 * share the same merge. An install is joined or started by id, stores the data, then the portrait,
 * and hands its record to LetterStorageService last, so a failure in an earlier step adds no
 * manifest entry.
 */
#include "services/library/letter_collection_catalog_service.h"

#include "services/bible/translation_ids.h"
#include "services/downloads/catalog_file_store.h"
#include "services/library/catalogue_rows.h"
#include "services/library/chunked_document.h"
#include "services/library/installed_content_files.h"
#include "services/library/letter_collection_json.h"
#include "services/library/letter_storage_service.h"
#include "utils/state_error.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace lectorio {
namespace {

// Scales the data step's own 0..1 to the first tenth of the install: 0.5 is reported as 0.05 and
// 1.0 as 0.1.
std::function<void(double)> clampedTenth(std::function<void(double)> onProgress)
{
    // An empty callback stays empty, so the tests for one further down still work; a wrapper
    // around it would throw std::bad_function_call when called.
    if (!onProgress)
        return {};
    return [onProgress = std::move(onProgress)](double p) { onProgress(std::clamp(0.1 * p, 0.0, 1.0)); };
}

// Every chunk counts as merged, letters or not.
bool appendChunkLetters(Json &merged, const Json &chunk)
{
    if (chunk.contains("letters") && chunk["letters"].is_array())
        for (const Json &letter : chunk["letters"])
            merged["letters"].push_back(letter);
    return true;
}

} // namespace

LetterCollectionCatalogService &LetterCollectionCatalogService::instance()
{
    static LetterCollectionCatalogService service;
    return service;
}

QCoro::Task<QList<LetterCollectionCatalogEntry>> LetterCollectionCatalogService::fetchCatalog()
{
    const Json rows = co_await fetchCatalogueRows(QStringLiteral("letter_collection_catalog"), QStringLiteral("author"));
    co_return catalogueEntries<LetterCollectionCatalogEntry>(rows);
}

QCoro::Task<std::optional<Json>> LetterCollectionCatalogService::fetchCollectionData(LetterCollectionCatalogEntry row)
{
    std::optional<Json> document;
    // The loop ends with the first document. An attempt that throws is logged and leaves document
    // empty, so two failures give the caller an empty result and no exception.
    for (int attempt = 1; attempt <= 2 && !document; ++attempt) {
        try {
            // Not a conditional expression: g++ 12 frees a co_await's result inside one.
            if (isChunkListUrl(row.dataUrl))
                document = co_await _mergeChunksInMemory(row.dataUrl);
            else
                document = co_await downloadJsonMap(row.dataUrl);
        } catch (const std::exception &error) {
            qWarning("LetterCollectionCatalogService.fetchCollectionData %s, attempt %d: %s", qPrintable(row.id),
                     attempt, error.what());
        }
    }
    co_return document;
}

QCoro::Task<> LetterCollectionCatalogService::downloadAndInstall(LetterCollectionCatalogEntry entry,
                                                                 std::function<void(double)> onProgress)
{
    try {
        // The id becomes a folder name below, so it is checked before any path is built from it. A
        // refusal comes back as a failed task, which the caller meets on co_await just like a
        // failed install.
        requireSafePathId(entry.id, "letter collection id");
    } catch (...) {
        return failedInstall<void>(std::current_exception());
    }
    const QString key = entry.id;
    // The lambda is no coroutine itself: it passes its copies by value to one, whose frame keeps
    // them after the lambda is gone. When an install of this id is already running the lambda is
    // not called, so the second caller's onProgress gets no reports.
    return _installs.run(key, [entry, onProgress] { return _downloadAndInstall(entry, onProgress); });
}

QCoro::Task<> LetterCollectionCatalogService::_downloadAndInstall(LetterCollectionCatalogEntry entry,
                                                                  std::function<void(double)> onProgress)
{
    const QString folder = installedContentRoot(QStringLiteral("letters")) + QLatin1Char('/') + entry.id;
    // Must come before the data is stored. An install cut short before its first file leaves a
    // folder with only the ".keep" in it, which is what the cleanup at start looks for.
    makeItemFolder(folder);
    const QString dataPath = folder + QStringLiteral("/index.compact.json");
    co_await _storeLetterData(entry.dataUrl, dataPath, entry.fileSizeBytes, clampedTenth(onProgress));
    std::optional<QString> portraitPath;
    // The portrait reports no progress, so the value stays where the data step left it. An
    // exception here ends the install before the manifest is touched.
    if (entry.portraitUrl && !entry.portraitUrl->isEmpty()) {
        portraitPath = folder + QStringLiteral("/portrait.png");
        co_await storeCatalogImage(*entry.portraitUrl, *portraitPath);
    }
    // A named record: g++ 12 destroys a braced temporary inside co_await twice.
    const LetterCollectionManifestEntry installed{
        .id = entry.id,
        .author = entry.author,
        .tradition = entry.tradition,
        .period = entry.period,
        .description = entry.description,
        .source = entry.source,
        .sourceUrl = entry.sourceUrl,
        .portraitPath = portraitPath,
        .dataPath = dataPath,
        .letterCount = entry.letterCount,
        .installedAt = QDateTime::currentMSecsSinceEpoch(),
        .version = entry.version,
        .fileSizeBytes = QFileInfo(dataPath).size(),
    };
    // Comes after both files are stored, since this is what makes the collection count as
    // installed. The record's size is the one measured on disk, not the one the catalogue
    // announced.
    co_await LetterStorageService::instance().install(installed);
    if (onProgress)
        onProgress(1.0);
}

QCoro::Task<> LetterCollectionCatalogService::_storeLetterData(QString url, QString path,
                                                               std::optional<qint64> expectedBytes,
                                                               std::function<void(double)> onProgress)
{
    // The expected size goes only to the single-file download; for a chunk list it is not used.
    if (isChunkListUrl(url))
        co_await _storeChunkedLetters(url, path, onProgress);
    else
        co_await storeCatalogFile(url, path, expectedBytes, onProgress, jsonObjectWithList("letters"));
}

QCoro::Task<> LetterCollectionCatalogService::_storeChunkedLetters(QString url, QString path,
                                                                   std::function<void(double)> onProgress)
{
    // The callback is copied, not moved, because it is needed again after the write.
    const Json merged = co_await _mergeChunksInMemory(url, onProgress);
    // The merged document is held whole in memory and must pass the same check as a single
    // downloaded file: an object with a "letters" list.
    writeFileReplacing(path, json::dumpUtf8(merged), jsonObjectWithList("letters"));
    // During an install this 1.0 passes through clampedTenth and reaches the caller as 0.1.
    if (onProgress)
        onProgress(1.0);
}

QCoro::Task<Json> LetterCollectionCatalogService::_mergeChunksInMemory(QString url,
                                                                       std::function<void(double)> onProgress)
{
    Json start = Json::object();
    // Starting with an empty list gives the document its "letters" even when no chunk brings one.
    start["letters"] = Json::array();
    co_return co_await mergeChunkedDocument(url, std::move(start), appendChunkLetters, std::move(onProgress));
}

} // namespace lectorio
