/*
 * Reads one verse: number and text must be present, while an absent note leaves the optional
 * unset.
 */
#include "models/bible/bible_verse_data.h"

namespace lectorio {

BibleVerseData BibleVerseData::fromJson(const Json &json)
{
    return BibleVerseData{
        .number = json::requireInt32(json, "number"),
        .text = json::requireString(json, "text"),
        .note = json::optionalString(json, "note"),
    };
}

} // namespace lectorio
