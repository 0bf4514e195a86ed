/*
 * Converts the manifest entry of an installed hymnal to and from JSON, using the same keys in both
 * directions.
 */
#include "models/library/hymnal_manifest_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

HymnalManifestEntry HymnalManifestEntry::fromJson(const Json &json)
{
    json::requireObject(json, "hymnal manifest entry");
    HymnalManifestEntry e;
    e.id = json::requireString(json, "id");
    e.name = json::requireString(json, "name");
    e.shortCode = json::requireString(json, "shortCode");
    // The field is a plain string, so a null tradition becomes "" and is written back as "",
    // unlike the optional texts below, which keep the difference between unset and empty.
    e.tradition = json::stringOr(json, "tradition");
    e.yearPublished = json::optionalIntField(json, "yearPublished");
    e.description = json::optionalString(json, "description");
    e.coverPath = json::optionalString(json, "coverPath");
    e.dataPath = json::requireString(json, "dataPath");
    // A missing count reads as 0, so 0 does not prove that the hymnal is empty.
    e.hymnCount = json::intFieldOr(json, "hymnCount", 0);
    e.installedAt = json::requireInt(json, "installedAt");
    e.version = json::intFieldOr(json, "version", 1);
    e.fileSizeBytes = json::optionalInt(json, "fileSizeBytes");
    return e;
}

Json HymnalManifestEntry::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = name;
    out["shortCode"] = shortCode;
    out["tradition"] = tradition;
    out["yearPublished"] = yearPublished;
    out["description"] = description;
    out["coverPath"] = coverPath;
    out["dataPath"] = dataPath;
    out["hymnCount"] = hymnCount;
    out["installedAt"] = installedAt;
    out["version"] = version;
    out["fileSizeBytes"] = fileSizeBytes;
    return out;
}

} // namespace lectorio
