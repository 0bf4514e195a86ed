#include "services/library/hymn_collection_catalog_service.h"

#include "services/library/hymn_storage_service.h"
#include "services/session/supabase_config.h"

namespace lectorio {

HymnCollectionCatalogService &HymnCollectionCatalogService::instance()
{
    static HymnCollectionCatalogService service;
    return service;
}

QCoro::Task<> HymnCollectionCatalogService::refreshOutdatedInstalls()
{
    if (!SupabaseConfig::isConfigured() || HymnStorageService::instance().manifest().empty())
        co_return;
    // The catalogue comparison comes with the hymnal installs.
}

} // namespace lectorio
