/*
 * Converts the manifest entry of an installed confession to and from JSON, using the same keys in
 * both directions.
 */
#include "models/library/confession_manifest_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

// Identity, data path and install time are required, and so are the abbreviation and kind; the
// descriptive texts may be absent and then stay unset. One missing required key throws and no
// partly filled entry is returned.
ConfessionManifestEntry ConfessionManifestEntry::fromJson(const Json &json)
{
    json::requireObject(json, "confession manifest entry");
    ConfessionManifestEntry e;
    e.id = json::requireString(json, "id");
    e.title = json::requireString(json, "title");
    e.abbreviation = json::requireString(json, "abbreviation");
    e.kind = json::requireString(json, "kind");
    e.tradition = json::optionalString(json, "tradition");
    e.period = json::optionalString(json, "period");
    e.source = json::optionalString(json, "source");
    e.sourceUrl = json::optionalString(json, "sourceUrl");
    e.description = json::optionalString(json, "description");
    e.dataPath = json::requireString(json, "dataPath");
    e.installedAt = json::requireInt(json, "installedAt");
    e.version = json::intFieldOr(json, "version", 1);
    // Left unset when absent, so an unknown size can be told from a size of 0.
    e.fileSizeBytes = json::optionalInt(json, "fileSizeBytes");
    return e;
}

Json ConfessionManifestEntry::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["title"] = title;
    out["abbreviation"] = abbreviation;
    out["kind"] = kind;
    out["tradition"] = tradition;
    out["period"] = period;
    out["source"] = source;
    out["sourceUrl"] = sourceUrl;
    out["description"] = description;
    out["dataPath"] = dataPath;
    out["installedAt"] = installedAt;
    out["version"] = version;
    out["fileSizeBytes"] = fileSizeBytes;
    return out;
}

} // namespace lectorio
