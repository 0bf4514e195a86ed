/*
 * Converts the manifest entry of an installed letter collection to and from JSON, using the same
 * keys in both directions.
 */
#include "models/library/letter_collection_manifest_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

// Id, author, data path and install time must be present, or the read throws. Tradition, letter
// count and version fall back to defaults, and the rest stay unset when absent.
LetterCollectionManifestEntry LetterCollectionManifestEntry::fromJson(const Json &json)
{
    json::requireObject(json, "letter collection manifest entry");
    LetterCollectionManifestEntry e;
    e.id = json::requireString(json, "id");
    e.author = json::requireString(json, "author");
    e.tradition = json::stringOr(json, "tradition");
    e.period = json::optionalString(json, "period");
    e.description = json::optionalString(json, "description");
    e.source = json::optionalString(json, "source");
    e.sourceUrl = json::optionalString(json, "sourceUrl");
    e.portraitPath = json::optionalString(json, "portraitPath");
    e.dataPath = json::requireString(json, "dataPath");
    e.letterCount = json::intFieldOr(json, "letterCount", 0);
    // Install time and file size are 64-bit and use the plain integer readers; the int fields,
    // letter count and version, use the IntField ones.
    e.installedAt = json::requireInt(json, "installedAt");
    e.version = json::intFieldOr(json, "version", 1);
    e.fileSizeBytes = json::optionalInt(json, "fileSizeBytes");
    return e;
}

Json LetterCollectionManifestEntry::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["author"] = author;
    out["tradition"] = tradition;
    out["period"] = period;
    out["description"] = description;
    out["source"] = source;
    out["sourceUrl"] = sourceUrl;
    out["portraitPath"] = portraitPath;
    out["dataPath"] = dataPath;
    out["letterCount"] = letterCount;
    out["installedAt"] = installedAt;
    out["version"] = version;
    out["fileSizeBytes"] = fileSizeBytes;
    return out;
}

} // namespace lectorio
