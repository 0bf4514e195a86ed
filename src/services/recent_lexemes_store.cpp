/*
 * Sets the RecentIdsStore rules for lexemes: capacity 8, keepWhenFirst and loadOnce both on.
 */
#include "services/recent_lexemes_store.h"

namespace lectorio {

RecentLexemesStore::RecentLexemesStore(UserKeys keys, QObject *parent)
    : RecentIdsStore({QStringLiteral("recent_lexemes"), 8, true, true}, std::move(keys), parent)
{
}

} // namespace lectorio
