/*
 * Sets the RecentIdsStore rules for hymns; with keepWhenFirst off, recording the first hymn again
 * still saves and notifies.
 */
#include "services/recents/recent_hymns_store.h"

namespace lectorio {

RecentHymnsStore::RecentHymnsStore(UserKeys keys, QObject *parent)
    : RecentIdsStore({QStringLiteral("recent_hymns"), 12, false, false}, std::move(keys), parent)
{
}

RecentHymnsStore &RecentHymnsStore::instance()
{
    static RecentHymnsStore store(UserKeys::session());
    return store;
}

} // namespace lectorio
