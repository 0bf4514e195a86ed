/*
 * Serves the online commentary catalogue in two ways: it installs a commentary on disk, and it
 * builds excerpts for a verse from commentaries that are not loaded. An install checks the folder
 * names, stores one index file (merged from chunks when the address names a chunk list), adds the
 * portrait and then registers the result with CommentaryStorageService. A verse lookup joins rows
 * of the verse index to catalogue rows, which supply author and source. Lookups share the
 * catalogue through _cached, and through _catalogInFlight while a fetch is still running.
 */
#include "services/library/commentary_catalog_service.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_http.h"
#include "services/bible/translation_ids.h"
#include "services/connectivity/connectivity_service.h"
#include "services/downloads/catalog_file_store.h"
#include "services/library/catalogue_rows.h"
#include "services/library/chunked_document.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/installed_content_files.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "utils/path_segment.h"
#include "utils/state_error.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace lectorio {
namespace {

constexpr qsizetype kMaxCategoryFolderLength = 100;

bool isCommentaryBackendReady()
{
    return SupabaseConfig::isConfigured() && SupabaseService::instance().isInitialized();
}

// Refused before the install starts, so that no folder is made for it.
void requireSafeInstallPath(const CatalogEntry &entry)
{
    // Category and id each become a folder name in the install path, so both are checked. The
    // messages quote at most 100 characters of the refused value.
    if (!CommentaryCatalogService::isSafeCategoryFolder(entry.category))
        throw StateError(QStringLiteral("Invalid commentary category: %1").arg(entry.category.left(100)));
    if (!isSafePathId(entry.id))
        throw StateError(QStringLiteral("Invalid commentary id: %1").arg(entry.id.left(100)));
}

// The merge function handed to mergeChunkedDocument. A chunk without an "entries" object answers
// false and is passed over without failing the download; an empty object still counts as merged.
bool mergeChunkRemarks(Json &merged, const Json &chunk)
{
    const auto entries = chunk.find("entries");
    if (entries == chunk.end() || !entries->is_object())
        return false;
    CommentaryCatalogService::_mergeEntries(merged["entries"], *entries);
    return true;
}

// Level `what` of a chunk's entries: null skips, an object is walked, any
// other value fails the merge.
bool walkableLevel(const Json &value, const char *what, const std::string &key)
{
    if (value.is_null())
        return false;
    if (!value.is_object())
        throw JsonError("commentary chunk " + std::string(what) + " \"" + key + "\" is " + json::typeNameOf(value)
                        + ", not an object");
    return true;
}

// Adds one verse's remarks to a chapter. The first array seen for a verse is taken whole, repeats
// included; only later arrays are compared with what is there.
void mergeVerse(Json &mergedChapter, const std::string &verse, const Json &items)
{
    if (!items.is_array())
        throw JsonError("commentary chunk verse \"" + verse + "\" is " + json::typeNameOf(items) + ", not an array");
    const auto known = mergedChapter.find(verse);
    if (known == mergedChapter.end()) {
        mergedChapter[verse] = items;
        return;
    }
    Json &list = *known;
    // For example, ["a", "b"] meeting ["b", "c", "c"] becomes ["a", "b", "c"], since the list
    // grows as it is searched. A remark object is appended even when an equal one exists.
    for (const Json &item : items) {
        // Remark objects never count as already there; plain values do.
        bool present = false;
        if (!item.is_object())
            for (const Json &existing : list)
                present = present || existing == item;
        if (!present)
            list.push_back(item);
    }
}

CommentaryEntry onlineExcerpt(const CatalogEntry &row, const QString &book, int chapter, int verse, const Json &hit,
                              QString text, int count)
{
    // count is the number of excerpts already built for this lookup, so two segments of one
    // commentary get different ids: row "x" at "Gen" 1:2 gives "x-Gen-1-2-stream-0", then
    // "x-Gen-1-2-stream-1". It follows the position in the result, not segment_index.
    return CommentaryEntry{
        .id = QStringLiteral("%1-%2-%3-%4-stream-%5").arg(row.id, book).arg(chapter).arg(verse).arg(count),
        .category = commentaryCategoryFromLabel(row.category),
        .author = row.author,
        .work = json::optionalString(hit, "work"),
        .text = std::move(text),
        .bookName = book,
        .chapter = chapter,
        .verse = verse,
        .portraitPath = row.portraitUrl,
        .period = row.period,
        .source = row.source,
        .sourceUrl = row.sourceUrl,
        .readOnline = true,
    };
}

} // namespace

CommentaryCatalogService &CommentaryCatalogService::instance()
{
    static CommentaryCatalogService service;
    return service;
}

// Drops only the catalogue state, so the next lookup fetches again; _installs is left alone.
void CommentaryCatalogService::resetForTesting()
{
    _cached.reset();
    _catalogInFlight.reset();
}

// Tells whether a label can serve as a single folder name. Slashes and backslashes fail the
// character test, so "a/b" cannot add a path level, and names made only of dots are refused
// because ".." would climb out. Letters and digits are not limited to ASCII.
bool CommentaryCatalogService::isSafeCategoryFolder(const QString &label)
{
    // The empty test comes first because front() and back() need at least one character.
    if (label.isEmpty() || label.size() > kMaxCategoryFolderLength || isOnlyDots(label) || isWindowsDeviceName(label)
        || label.front() == QLatin1Char(' ') || label.back() == QLatin1Char(' '))
        return false;
    for (const QChar c : label) {
        const bool ok = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('_')
                        || c == QLatin1Char('-');
        if (!ok)
            return false;
    }
    return true;
}

// Queries the server on each call and neither reads nor fills _cached; _fetchAndKeep stores the
// result.
QCoro::Task<QList<CatalogEntry>> CommentaryCatalogService::fetchCatalog()
{
    if (!isCommentaryBackendReady())
        throw BackendHttp::noServer();
    const Json rows = co_await SupabaseService::instance()
                          .client()
                          .from(QStringLiteral("commentary_catalog"))
                          .select()
                          .order(QStringLiteral("author"), false, NullsOrder::Last)
                          .execute();
    co_return catalogueEntries<CatalogEntry>(rows);
}

QCoro::Task<QList<CatalogEntry>> CommentaryCatalogService::_cachedCatalog()
{
    // A copy: g++ 12 moves from a non-local operand of co_return.
    if (_cached)
        co_return QList<CatalogEntry>(*_cached);
    // This local pointer keeps the task alive across the co_await below, because _fetchAndKeep
    // clears _catalogInFlight when it ends.
    std::shared_ptr<SharedTask<QList<CatalogEntry>>> running = _catalogInFlight;
    if (!running) {
        running = std::make_shared<SharedTask<QList<CatalogEntry>>>(_fetchAndKeep(this));
        // The fetch can finish while the task is being made, for instance when the backend is not
        // ready, and has then already cleared _catalogInFlight. Storing the settled task
        // afterwards would hand a failure to each later lookup instead of letting it retry.
        if (!running->isSettled())
            _catalogInFlight = running;
    }
    co_return co_await running->get();
}

// The service lives for the process, so `self` outlives the query.
QCoro::Task<QList<CatalogEntry>> CommentaryCatalogService::_fetchAndKeep(CommentaryCatalogService *self)
{
    try {
        QList<CatalogEntry> rows = co_await self->fetchCatalog();
        self->_cached = rows;
        self->_catalogInFlight.reset();
        co_return rows;
    } catch (...) {
        // _cached is not filled on failure, so the next lookup starts a new fetch.
        self->_catalogInFlight.reset();
        throw;
    }
}

// Not a coroutine: a refused name is turned into a failed task, so the caller meets the error when
// awaiting, as with a failed download.
QCoro::Task<> CommentaryCatalogService::downloadAndInstall(CatalogEntry entry, std::function<void(double)> onProgress)
{
    try {
        requireSafeInstallPath(entry);
    } catch (...) {
        return failedInstall<void>(std::current_exception());
    }
    const QString key = QStringLiteral("commentary:") + entry.id;
    // The lambda holds its own copies of entry and onProgress, so the work does not depend on this
    // call's parameters.
    return _installs.run(key, [entry, onProgress] { return _downloadAndInstall(entry, onProgress); });
}

// The order matters: the folder must exist before files go into it, and the record is installed
// last, so an exception from an earlier step registers nothing. The recorded size is read from the
// stored file, not copied from the catalogue.
QCoro::Task<> CommentaryCatalogService::_downloadAndInstall(CatalogEntry entry, std::function<void(double)> onProgress)
{
    // Category and id are joined unchecked here; downloadAndInstall has already passed them
    // through requireSafeInstallPath.
    const QString folder = installedContentRoot(QStringLiteral("commentaries")) + QLatin1Char('/') + entry.category
                           + QLatin1Char('/') + entry.id;
    makeItemFolder(folder);
    const QString dataPath = folder + QStringLiteral("/index.compact.json");
    co_await _storeCommentaryData(entry.dataUrl, dataPath, entry.fileSizeBytes, onProgress);
    std::optional<QString> portraitPath;
    if (entry.portraitUrl && !entry.portraitUrl->isEmpty()) {
        portraitPath = folder + QStringLiteral("/portrait.png");
        co_await storeCatalogImage(*entry.portraitUrl, *portraitPath);
    }
    // A named record: g++ 12 destroys a braced temporary inside co_await twice.
    const CommentaryManifestEntry installed{
        .id = entry.id,
        .author = entry.author,
        .category = entry.category,
        .source = entry.source,
        .sourceUrl = entry.sourceUrl,
        .portraitPath = portraitPath,
        .period = entry.period,
        .dataPath = dataPath,
        .isBundled = false,
        .installedAt = QDateTime::currentMSecsSinceEpoch(),
        .fileSizeBytes = QFileInfo(dataPath).size(),
        .version = entry.version,
    };
    co_await CommentaryStorageService::instance().install(installed);
}

// expectedBytes applies only to the single-file route, since a chunked index is serialised here
// and matches no one download. Both routes hand requireReadableIndex to the step that writes the
// file.
QCoro::Task<> CommentaryCatalogService::_storeCommentaryData(QString url, QString path,
                                                             std::optional<qint64> expectedBytes,
                                                             std::function<void(double)> onProgress)
{
    if (isChunkListUrl(url))
        co_await _storeChunkedCommentary(url, path, onProgress);
    else
        co_await storeCatalogFile(url, path, expectedBytes, onProgress, &CommentaryStorageService::requireReadableIndex);
}

QCoro::Task<> CommentaryCatalogService::_storeChunkedCommentary(QString url, QString path,
                                                                std::function<void(double)> onProgress)
{
    Json start = Json::object();
    // Gives the result an "entries" object even when no chunk supplies one.
    start["entries"] = Json::object();
    const Json merged = co_await mergeChunkedDocument(url, std::move(start), mergeChunkRemarks, onProgress);
    // Through a temporary file: a failed re-install keeps the installed index.
    writeFileReplacing(path, json::dumpUtf8(merged), &CommentaryStorageService::requireReadableIndex);
    // Sent once the file is written, so a caller may see 1.0 twice: the last chunk's merge can
    // report it too.
    if (onProgress)
        onProgress(1.0);
}

// Walks book, chapter and verse, adding a chunk's remarks to merged. With "Gen" 1:1 holding ["a"],
// a chunk giving ["b"] for 1:1 and ["c"] for 1:2 leaves ["a", "b"] and ["c"]. A value of the wrong
// type throws midway with merged partly changed; the chunked install then writes no file.
void CommentaryCatalogService::_mergeEntries(Json &merged, const Json &chunk)
{
    for (const auto &[book, chapters] : chunk.items()) {
        if (!walkableLevel(chapters, "book", book))
            continue;
        Json &mergedBook = merged[book];
        // Indexing a missing key creates a null, which is made an object at once so that a book
        // without chapters is not left as null.
        if (mergedBook.is_null())
            mergedBook = Json::object();
        for (const auto &[chapter, verses] : chapters.items()) {
            if (!walkableLevel(verses, "chapter", chapter))
                continue;
            Json &mergedChapter = mergedBook[chapter];
            if (mergedChapter.is_null())
                mergedChapter = Json::object();
            for (const auto &[verse, items] : verses.items())
                if (!items.is_null())
                    mergeVerse(mergedChapter, verse, items);
        }
    }
}

// Yields an empty list when the backend is not ready, the device is offline, nothing matches or a
// standard exception is thrown, so a caller cannot tell these cases apart. The query filters by
// bookId; book only goes into the excerpt's id and name.
QCoro::Task<QList<CommentaryEntry>> CommentaryCatalogService::catalogCommentariesForVerse(QString book, QString bookId,
                                                                                         int chapter, int verse)
{
    if (!isCommentaryBackendReady())
        co_return {};
    try {
        if (co_await ConnectivityService::instance().currentType() == NetworkType::offline)
            co_return {};
        const Json rows = co_await SupabaseService::instance()
                              .client()
                              .from(QStringLiteral("commentary_verse_index"))
                              .select(QStringLiteral("commentary_id,work,text,segment_index"))
                              .eq(QStringLiteral("book_id"), bookId)
                              .eq(QStringLiteral("chapter"), chapter)
                              .eq(QStringLiteral("verse"), verse)
                              .order(QStringLiteral("commentary_id"), false, NullsOrder::Last)
                              .order(QStringLiteral("segment_index"), false, NullsOrder::Last)
                              .execute();
        // Leaves before the catalogue is needed, so a verse without remarks never triggers that
        // fetch.
        if (rows.empty())
            co_return {};
        const QStringList loaded = CommentaryStorageService::instance().loadedIds();
        QHash<QString, CatalogEntry> catalogue;
        const QList<CatalogEntry> rowsById = co_await _cachedCatalog();
        for (const CatalogEntry &row : rowsById)
            catalogue.insert(row.id, row);
        QList<CommentaryEntry> excerpts;
        for (const Json &hit : rows) {
            const auto id = json::optionalString(hit, "commentary_id");
            // Loaded commentaries are left out, so their remarks are not repeated as online
            // excerpts.
            if (!id || loaded.contains(*id))
                continue;
            const auto row = catalogue.constFind(*id);
            // Without a catalogue row there is no author, category or source to show, so the
            // remark is skipped.
            if (row == catalogue.constEnd())
                continue;
            QString text = json::stringOr(hit, "text").trimmed();
            if (text.isEmpty())
                continue;
            excerpts.push_back(onlineExcerpt(*row, book, chapter, verse, hit, std::move(text), int(excerpts.size())));
        }
        co_return excerpts;
    } catch (const std::exception &error) {
        // Excerpts built before the exception are lost with it: the caller gets the full list or
        // none.
        qWarning("CommentaryCatalogService.catalogCommentariesForVerse failed: %s", error.what());
        co_return {};
    }
}

} // namespace lectorio
