/*
 * Turns one row into a CrossReference, checking the source book and chapter without keeping them,
 * as the caller chose that chapter.
 */
#include "models/bible/cross_reference.h"

#include "utils/json_numbers.h"

namespace lectorio {

CrossReference CrossReference::fromRow(const Json &row)
{
    json::requireObject(row, "cross reference");
    (void)json::requireString(row, "source_book");
    (void)json::requireTruncatedInt(row, "source_chapter");
    CrossReference r;
    r.sourceVerse = json::requireTruncatedInt(row, "source_verse");
    r.targetBook = json::requireString(row, "target_book");
    r.targetChapter = json::requireTruncatedInt(row, "target_chapter");
    r.targetVerseStart = json::requireTruncatedInt(row, "target_verse_start");
    r.targetVerseEnd = json::requireTruncatedInt(row, "target_verse_end");
    // A row without votes counts as 0, while a missing verse or chapter number is an error.
    r.votes = json::optionalTruncatedInt(row, "votes").value_or(0);
    return r;
}

} // namespace lectorio
