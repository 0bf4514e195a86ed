#pragma once

#include "models/catalog/confession_catalog_entry.h"
#include "utils/async.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

// The confession catalogue of the backend, kept for the life of the process
// once read.
class ConfessionCatalogService final {
public:
    [[nodiscard]] static ConfessionCatalogService &instance();

    // Every row of confession_catalog by sort order then title, both
    // descending with nulls last; empty (and not kept) when the backend is
    // not configured. Overlapping calls share one request; a failure reaches
    // every waiting caller and keeps nothing.
    QCoro::Task<QList<ConfessionCatalogEntry>> fetchCatalog();

    void resetForTesting();

private:
    using Fetch = SharedTask<QList<ConfessionCatalogEntry>>;

    ConfessionCatalogService() = default;
    static QCoro::Task<QList<ConfessionCatalogEntry>> _fetch();
    static QCoro::Task<QList<ConfessionCatalogEntry>> _awaitFetch(ConfessionCatalogService *self,
                                                                  std::shared_ptr<Fetch> fetch);

    std::optional<QList<ConfessionCatalogEntry>> _cached;
    std::shared_ptr<Fetch> _inFlight;
};

} // namespace lectorio
