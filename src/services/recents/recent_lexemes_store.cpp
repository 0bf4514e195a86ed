/*
 * Sets the RecentIdsStore rules for lexemes; recording the one already first writes nothing, and
 * initialize reads once per namespace.
 */
#include "services/recents/recent_lexemes_store.h"

namespace lectorio {

RecentLexemesStore::RecentLexemesStore(UserKeys keys, QObject *parent)
    : RecentIdsStore({QStringLiteral("recent_lexemes"), 8, true, true}, std::move(keys), parent)
{
}

RecentLexemesStore &RecentLexemesStore::instance()
{
    static RecentLexemesStore store(UserKeys::session());
    return store;
}

} // namespace lectorio
