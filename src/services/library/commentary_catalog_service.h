#pragma once

#include "models/catalog/catalog_entry.h"
#include "models/commentary/commentary.h"
#include "services/library/keyed_installs.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

// The commentaries of the backend's catalogue, their installs and the online
// excerpts of the works not loaded on this device.
class CommentaryCatalogService final {
public:
    [[nodiscard]] static CommentaryCatalogService &instance();

    // Every row of commentary_catalog by author, descending with nulls last,
    // queried afresh. Fails with a StateError when the backend is not
    // configured; query errors pass on.
    QCoro::Task<QList<CatalogEntry>> fetchCatalog();
    // The first successful catalogue, kept for the process; overlapping first
    // calls share one query, and a failure is not kept.
    QCoro::Task<QList<CatalogEntry>> _cachedCatalog();

    // Data to documents/commentaries/<category>/<id>/index.compact.json
    // (plain, gzip or a chunk list merged), the portrait beside it, then the
    // manifest entry. A category that is not a safe folder name or an unsafe
    // id fails with a StateError before any folder exists. One install per id
    // at a time.
    QCoro::Task<> downloadAndInstall(CatalogEntry entry, std::function<void(double)> onProgress = {});

    // The remarks of commentary_verse_index on one verse for the works that
    // have a catalogue row and are not loaded here; empty when offline,
    // unconfigured or on any failure.
    QCoro::Task<QList<CommentaryEntry>> catalogCommentariesForVerse(QString book, QString bookId, int chapter,
                                                                   int verse);

    static QCoro::Task<> _storeCommentaryData(QString url, QString path, std::optional<qint64> expectedBytes,
                                              std::function<void(double)> onProgress);
    // {"meta": the first chunk meta, "entries": every chunk's remarks merged},
    // written through a temporary file.
    static QCoro::Task<> _storeChunkedCommentary(QString url, QString path, std::function<void(double)> onProgress);
    // Book, chapter and verse of chunk merged into merged: a new verse takes
    // the chunk's array, a known one gains the items it lacks (remark objects
    // always). Nulls are skipped; any other wrong type throws JsonError.
    static void _mergeEntries(Json &merged, const Json &chunk);

    // Whether a catalogue label can name the category's folder.
    [[nodiscard]] static bool isSafeCategoryFolder(const QString &label);

    void resetForTesting();

private:
    CommentaryCatalogService() = default;
    static QCoro::Task<> _downloadAndInstall(CatalogEntry entry, std::function<void(double)> onProgress);
    static QCoro::Task<QList<CatalogEntry>> _fetchAndKeep(CommentaryCatalogService *self);

    KeyedInstalls<void> _installs;
    std::optional<QList<CatalogEntry>> _cached;
    std::shared_ptr<SharedTask<QList<CatalogEntry>>> _catalogInFlight;
};

} // namespace lectorio
