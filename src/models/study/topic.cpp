/*
 * Copies topics with changes and carries them to and from JSON under one set of keys, so a key
 * renamed in fromJson must be renamed in toJson too.
 */
#include "models/study/topic.h"

namespace lectorio {

Topic Topic::copyWith(const Changes &changes) const
{
    Topic out = *this;
    if (changes.name) out.name = *changes.name;
    if (changes.color) out.color = *changes.color;
    // The optional is assigned whole, and an empty one means keep: a copy can replace a
    // description but cannot remove it.
    if (changes.description) out.description = changes.description;
    if (changes.passageCount) out.passageCount = *changes.passageCount;
    if (changes.updatedAt) out.updatedAt = *changes.updatedAt;
    return out;
}

Topic Topic::fromJson(const Json &json)
{
    // The braces read the fields in order, so when several are bad the first one listed decides
    // the error.
    return Topic{
        .id = json::requireString(json, "id"),
        .name = json::requireString(json, "name"),
        .color = json::requireString(json, "color"),
        .description = json::optionalString(json, "description"),
        .isCustom = json::requireBool(json, "isCustom"),
        .passageCount = json::requireInt32(json, "passageCount"),
        .createdAt = json::requireInt(json, "createdAt"),
        .updatedAt = json::requireInt(json, "updatedAt"),
    };
}

Json Topic::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = name;
    out["color"] = color;
    out["description"] = description;
    out["isCustom"] = isCustom;
    out["passageCount"] = passageCount;
    out["createdAt"] = createdAt;
    out["updatedAt"] = updatedAt;
    return out;
}

} // namespace lectorio
