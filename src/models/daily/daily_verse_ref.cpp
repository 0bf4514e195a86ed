/*
 * Reads and writes a verse reference under the same five keys, so a written reference reads back
 * equal.
 */
#include "models/daily/daily_verse_ref.h"

namespace lectorio {

DailyVerseRef DailyVerseRef::fromJson(const Json &json)
{
    json::requireObject(json, "verse reference");
    return DailyVerseRef{
        .bookId = json::requireString(json, "bookId"),
        .chapter = json::requireInt32(json, "chapter"),
        .verseStart = json::requireInt32(json, "verseStart"),
        .verseEnd = json::requireInt32(json, "verseEnd"),
        .citation = json::requireString(json, "citation"),
    };
}

Json DailyVerseRef::toJson() const
{
    // The nested braces make a JSON object, not an array, because each element is a pair that
    // starts with a string.
    return Json{{"bookId", bookId}, {"chapter", chapter}, {"verseStart", verseStart}, {"verseEnd", verseEnd},
                {"citation", citation}};
}

} // namespace lectorio
