/*
 * Reads a chapter's number and verses, both required, with BibleVerseData::fromJson reading the
 * entries of the list.
 */
#include "models/bible/bible_chapter_data.h"

namespace lectorio {

BibleChapterData BibleChapterData::fromJson(const Json &json)
{
    BibleChapterData chapter;
    chapter.number = json::requireInt32(json, "number");
    chapter.verses = json::requireList(json, "verses", &BibleVerseData::fromJson);
    return chapter;
}

} // namespace lectorio
