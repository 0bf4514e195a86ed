#pragma once

#include "models/bible/cross_reference.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Verse-to-verse cross references from the backend's cross_references,
// most-voted first. Every answer the backend gave is kept for the run; a
// failure answers an empty list and keeps nothing.
class CrossReferenceService final {
public:
    [[nodiscard]] static CrossReferenceService &instance();

    // The references whose source is that verse.
    QCoro::Task<QList<CrossReference>> lookup(QString bookId, int chapter, int verse);
    // The references from one chapter, or from the whole book without a
    // chapter. A whole book is read page by page, so the backend's row
    // maximum does not cut it short.
    QCoro::Task<QList<CrossReference>> lookupRange(QString bookId, std::optional<int> chapter = std::nullopt);

    // Rows of one whole-book page.
    static constexpr int kBookPageSize = 1000;

    void resetForTesting() { _cache.clear(); }

private:
    CrossReferenceService() = default;

    QHash<QString, QList<CrossReference>> _cache;
};

} // namespace lectorio
