/*
 * Connects the hymns feature's score functions and its store of downloaded hymns to the services
 * that use them, through setters and one registration with the library wipe.
 */
#include "bootstrap/hymn_score_hooks.h"

#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_score_cache.h"
#include "features/hymns/application/hymn_score_map_loader.h"
#include "features/hymns/application/hymn_scores.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/local_library_wiper.h"
#include "utils/async.h"

namespace lectorio {

void attachHymnScoreHooks()
{
    setHymnScoreMapLoader(&HymnScores::loadHymnScoreMap);
    HymnCollectionCatalogService::setScorePrefetch(&HymnScores::prefetchHymnScores);
    HymnStorageService::setScoreRemoval(&HymnScoreCache::remove);
    HymnDataService::instance().setDownloadedHymnSource(&DownloadedHymnsStore::instance());
    // The callback only starts the clearing and returns without waiting for it, so its return
    // doesn't mean that the downloads are gone.
    LocalLibraryWiper::registerDownloadStore(QStringLiteral("hymn_downloads"),
                                             [] { startDetached(DownloadedHymnsStore::instance().clear()); });
}

} // namespace lectorio
