/*
 * Sets the RecentIdsStore rules for letters; with loadOnce off, each initialize reads the list
 * again and emits changed.
 */
#include "services/recents/recent_letters_store.h"

namespace lectorio {

RecentLettersStore::RecentLettersStore(UserKeys keys, QObject *parent)
    : RecentIdsStore({QStringLiteral("recent_letters"), 12, false, false}, std::move(keys), parent)
{
}

RecentLettersStore &RecentLettersStore::instance()
{
    static RecentLettersStore store(UserKeys::session());
    return store;
}

} // namespace lectorio
