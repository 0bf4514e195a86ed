/*
 * Converts the manifest entry of a downloaded audio book to and from JSON. Both directions use the
 * same keys, so a key renamed in one must be renamed in the other.
 */
#include "models/library/bible_audio_manifest_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

BibleAudioManifestEntry BibleAudioManifestEntry::fromJson(const Json &json)
{
    json::requireObject(json, "bible audio manifest entry");
    BibleAudioManifestEntry e;
    e.id = json::requireString(json, "id");
    e.translation = json::requireString(json, "translation");
    e.bookId = json::requireString(json, "bookId");
    e.bookName = json::stringOr(json, "bookName");
    e.chapterCount = json::intFieldOr(json, "chapterCount", 0);
    e.dataDir = json::requireString(json, "dataDir");
    e.installedAt = json::requireInt(json, "installedAt");
    // An entry without "version" counts as version 1, while a missing "installedAt" above makes
    // the whole read throw.
    e.version = json::intFieldOr(json, "version", 1);
    e.fileSizeBytes = json::optionalInt(json, "fileSizeBytes");
    return e;
}

Json BibleAudioManifestEntry::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["translation"] = translation;
    out["bookId"] = bookId;
    out["bookName"] = bookName;
    out["chapterCount"] = chapterCount;
    out["dataDir"] = dataDir;
    out["installedAt"] = installedAt;
    out["version"] = version;
    // The key is written even when the size is unset.
    out["fileSizeBytes"] = fileSizeBytes;
    return out;
}

} // namespace lectorio
