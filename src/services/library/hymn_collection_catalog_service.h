#pragma once

#include <qcoro/qcorotask.h>

namespace lectorio {

// The hymnal catalogue of the backend and the installs from it.
class HymnCollectionCatalogService final {
public:
    [[nodiscard]] static HymnCollectionCatalogService &instance();

    // Re-installs installed hymnals the catalogue holds newer; only with a
    // configured backend and at least one installed hymnal.
    QCoro::Task<> refreshOutdatedInstalls();

private:
    HymnCollectionCatalogService() = default;
};

} // namespace lectorio
