#pragma once

// What a new installation can get back of the user's library: the items the
// server's record lists and this installation lacks, each with the catalogue
// row it installs from.

#include "models/catalog/catalog_entry.h"
#include "models/catalog/confession_catalog_entry.h"
#include "models/catalog/hymnal_catalog_entry.h"
#include "models/catalog/letter_collection_catalog_entry.h"

#include <QList>
#include <QPair>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <variant>

namespace lectorio {

using RestoreProgress = std::function<void(double)>;
using RestorableEntry =
    std::variant<CatalogEntry, LetterCollectionCatalogEntry, HymnalCatalogEntry, ConfessionCatalogEntry>;

struct RestorableItem {
    QString contentType; // "commentary", "letter", "hymn" or "confession"
    QString id;
    RestorableEntry entry;
    qint64 sizeBytes = 0; // the catalogue's download size; 0 when it gives none
    // Installs the entry, reporting progress as a fraction; fails with the
    // install's error.
    std::function<QCoro::Task<>(RestoreProgress onProgress)> install;
};

// Commentaries, letter collections, hymnals, confessions, each in catalogue
// order.
struct RestorableLibrary {
    QList<RestorableItem> items;

    // Each content type once with its number of items, in order of first
    // appearance.
    [[nodiscard]] QList<QPair<QString, int>> countsByType() const;
    [[nodiscard]] qint64 totalBytes() const;
    [[nodiscard]] int count() const { return int(items.size()); }
};

struct RestoreResult {
    int restored = 0;
    int failed = 0;
    bool operator==(const RestoreResult &) const = default;
};

} // namespace lectorio
