/*
 * Reads and writes the link between a hymn and a passage, whose range is held as separate start
 * and end chapter and verse numbers. Nothing here checks that the start comes before the end.
 */
#include "models/study/personal_hymn_ref.h"

#include "utils/iso_date_time.h"

namespace lectorio {

PersonalHymnRef PersonalHymnRef::fromJson(const Json &json)
{
    return PersonalHymnRef{
        .id = json::requireString(json, "id"),
        .hymnId = json::requireString(json, "hymnId"),
        .bookId = json::requireString(json, "bookId"),
        .chapterStart = json::requireInt32(json, "chapterStart"),
        .verseStart = json::requireInt32(json, "verseStart"),
        .chapterEnd = json::requireInt32(json, "chapterEnd"),
        .verseEnd = json::requireInt32(json, "verseEnd"),
        .createdAt = json::requireDateTime(json, "createdAt"),
    };
}

Json PersonalHymnRef::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["hymnId"] = hymnId;
    out["bookId"] = bookId;
    out["chapterStart"] = chapterStart;
    out["verseStart"] = verseStart;
    out["chapterEnd"] = chapterEnd;
    out["verseEnd"] = verseEnd;
    // The time is stored as ISO 8601 text, so it has to be formatted here instead of being
    // assigned directly like the numbers.
    out["createdAt"] = toIso8601String(createdAt);
    return out;
}

} // namespace lectorio
