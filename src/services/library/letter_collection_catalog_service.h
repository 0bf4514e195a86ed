#pragma once

#include "models/catalog/letter_collection_catalog_entry.h"
#include "services/library/keyed_installs.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The letter collections of the backend's catalogue and their installs.
class LetterCollectionCatalogService final {
public:
    [[nodiscard]] static LetterCollectionCatalogService &instance();

    // Every row of letter_collection_catalog by sort order then author, both
    // descending with nulls last. Fails when the backend is not configured.
    QCoro::Task<QList<LetterCollectionCatalogEntry>> fetchCatalog();

    // The collection's document fetched into memory (a chunk list merged),
    // nothing written; two attempts one after the other, then none.
    QCoro::Task<std::optional<Json>> fetchCollectionData(LetterCollectionCatalogEntry row);

    // Data to documents/letters/<id>/index.compact.json (progress 0..0.1),
    // the portrait beside it, then the manifest entry and 1.0. One install
    // per id at a time.
    QCoro::Task<> downloadAndInstall(LetterCollectionCatalogEntry entry, std::function<void(double)> onProgress = {});

    // A ".chunks.json" address is merged into one document; any other goes
    // through storeCatalogFile with the expected size.
    static QCoro::Task<> _storeLetterData(QString url, QString path, std::optional<qint64> expectedBytes,
                                          std::function<void(double)> onProgress);
    static QCoro::Task<> _storeChunkedLetters(QString url, QString path, std::function<void(double)> onProgress);
    // {"letters": every chunk's letters in chunk order, "meta": the first meta}.
    static QCoro::Task<Json> _mergeChunksInMemory(QString url, std::function<void(double)> onProgress = {});

private:
    LetterCollectionCatalogService() = default;
    static QCoro::Task<> _downloadAndInstall(LetterCollectionCatalogEntry entry,
                                             std::function<void(double)> onProgress);

    KeyedInstalls<void> _installs;
};

} // namespace lectorio
