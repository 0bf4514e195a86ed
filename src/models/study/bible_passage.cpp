/*
 * Converts saved passages and their verses to and from JSON, field by field. A passage reads its
 * verse list through the verse reader, and writing uses the same keys as reading, so a key renamed
 * on one side must be renamed on the other.
 */
#include "models/study/bible_passage.h"

namespace lectorio {

BibleVerse BibleVerse::fromJson(const Json &json)
{
    return BibleVerse{
        .id = json::requireString(json, "id"),
        .reference = json::requireNested(json, "reference", BibleReference::fromJson),
        .text = json::requireString(json, "text"),
    };
}

Json BibleVerse::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["reference"] = reference.toJson();
    out["text"] = text;
    return out;
}

BiblePassage BiblePassage::fromJson(const Json &json)
{
    // "kjv" is the fallback handed over for the translation and equals the member's default, so
    // both ways of building a passage agree.
    return BiblePassage{
        .id = json::requireString(json, "id"),
        .reference = json::requireNested(json, "reference", BibleReference::fromJson),
        .text = json::requireString(json, "text"),
        .verses = json::requireList(json, "verses", BibleVerse::fromJson),
        .translationId = json::stringOr(json, "translationId", QStringLiteral("kjv")),
    };
}

Json BiblePassage::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["reference"] = reference.toJson();
    out["text"] = text;
    out["verses"] = json::toJsonArray(verses);
    out["translationId"] = translationId;
    return out;
}

} // namespace lectorio
