/*
 * Converts a place to and from JSON under the same four keys; verseEnd alone may be absent on
 * reading, and the result then means a single verse.
 */
#include "models/bible/bible_reference.h"

namespace lectorio {

BibleReference BibleReference::fromJson(const Json &json)
{
    return BibleReference{
        .book = json::requireString(json, "book"),
        .chapter = json::requireInt32(json, "chapter"),
        .verseStart = json::requireInt32(json, "verseStart"),
        .verseEnd = json::optionalInt32(json, "verseEnd"),
    };
}

Json BibleReference::toJson() const
{
    Json out = Json::object();
    out["book"] = book;
    out["chapter"] = chapter;
    out["verseStart"] = verseStart;
    out["verseEnd"] = verseEnd;
    return out;
}

} // namespace lectorio
