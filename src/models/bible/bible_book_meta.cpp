/*
 * Builds one index entry from JSON: id and name must be present, while an absent testament becomes
 * "OT" and absent numbers become 0.
 */
#include "models/bible/bible_book_meta.h"

namespace lectorio {

BibleBookMeta BibleBookMeta::fromJson(const Json &json)
{
    return BibleBookMeta{
        .id = json::requireString(json, "id"),
        .name = json::requireString(json, "name"),
        .abbreviation = json::stringOr(json, "abbreviation"),
        .testament = json::stringOr(json, "testament", QStringLiteral("OT")),
        .order = json::optionalInt32(json, "order").value_or(0),
        .chapterCount = json::optionalInt32(json, "chapterCount").value_or(0),
    };
}

} // namespace lectorio
