#include "services/downloads/stored_manifest.h"

#include "platform/preference_store.h"

namespace lectorio {

Json readStoredManifest(const QString &key)
{
    const auto text = PreferenceStore::instance().getString(key);
    if (!text)
        return Json::array();
    Json manifest = json::parse(*text);
    if (!manifest.is_array())
        throw JsonError(key + QStringLiteral(" is not a JSON array"));
    return manifest;
}

} // namespace lectorio
