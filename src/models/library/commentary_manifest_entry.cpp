/*
 * Converts the manifest entry of an installed commentary to and from JSON, using the same keys in
 * both directions. A new field should be read as optional or with a default, since a required one
 * would make entries saved without it throw.
 */
#include "models/library/commentary_manifest_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

CommentaryManifestEntry CommentaryManifestEntry::fromJson(const Json &json)
{
    json::requireObject(json, "commentary manifest entry");
    CommentaryManifestEntry e;
    e.id = json::requireString(json, "id");
    e.author = json::requireString(json, "author");
    e.category = json::requireString(json, "category");
    e.source = json::optionalString(json, "source");
    e.sourceUrl = json::optionalString(json, "sourceUrl");
    e.portraitPath = json::optionalString(json, "portraitPath");
    e.period = json::optionalString(json, "period");
    e.dataPath = json::requireString(json, "dataPath");
    // Required, so the struct's default of false never stands in for a missing key.
    e.isBundled = json::requireBool(json, "isBundled");
    e.installedAt = json::requireInt(json, "installedAt");
    e.fileSizeBytes = json::optionalInt(json, "fileSizeBytes");
    e.version = json::intFieldOr(json, "version", 1);
    // Both patch fields are read independently and stay unset when absent, so an entry without
    // them still loads, and an unset count stays distinct from 0.
    e.patchedAt = json::optionalInt(json, "patchedAt");
    e.patchedParagraphs = json::optionalIntField(json, "patchedParagraphs");
    return e;
}

Json CommentaryManifestEntry::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["author"] = author;
    out["category"] = category;
    out["source"] = source;
    out["sourceUrl"] = sourceUrl;
    out["portraitPath"] = portraitPath;
    out["period"] = period;
    out["dataPath"] = dataPath;
    out["isBundled"] = isBundled;
    out["installedAt"] = installedAt;
    out["fileSizeBytes"] = fileSizeBytes;
    out["version"] = version;
    out["patchedAt"] = patchedAt;
    out["patchedParagraphs"] = patchedParagraphs;
    return out;
}

} // namespace lectorio
