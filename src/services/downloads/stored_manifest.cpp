/*
 * Loads a manifest from the preference store in one pass: read the text, parse it, check that it
 * is an array, rebase its paths. Text that fails either check is copied to a second key before the
 * error leaves.
 */
#include "services/downloads/stored_manifest.h"

#include "platform/preference_store.h"
#include "services/downloads/documents_folder.h"

namespace lectorio {

StoredManifest readStoredManifest(const QString &key, const QString &anchor)
{
    StoredManifest stored;
    const auto text = PreferenceStore::instance().getString(key);
    if (!text)
        return stored;
    stored.text = *text;
    try {
        stored.entries = json::parse(*text);
    } catch (const JsonError &) {
        keepUnreadableManifest(key, *text);
        // Thrown on after the copy is kept, so a caller can't mistake damaged text for an absent
        // key.
        throw;
    }
    if (!stored.entries.is_array()) {
        keepUnreadableManifest(key, *text);
        throw JsonError(key + QStringLiteral(" is not a JSON array"));
    }
    stored.rebased = rebaseStoredManifest(stored.entries, anchor);
    return stored;
}

void keepUnreadableManifest(const QString &key, const QString &text)
{
    PreferenceStore::instance().setString(key + QStringLiteral("_unreadable"), text);
}

} // namespace lectorio
