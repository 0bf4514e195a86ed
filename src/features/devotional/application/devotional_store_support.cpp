/*
 * Reads a stored text, turning a PreferenceKindError into no value; an exception of another type
 * still reaches the caller.
 */
#include "features/devotional/application/devotional_store_support.h"

#include "platform/preference_store.h"

namespace lectorio {

std::optional<QString> devotionalStoredText(const PreferenceStore &prefs, const QString &key)
{
    try {
        return prefs.getString(key);
    } catch (const PreferenceKindError &) {
        return std::nullopt;
    }
}

} // namespace lectorio
