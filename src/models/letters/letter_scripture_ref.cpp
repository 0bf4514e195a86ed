/*
 * Reads a letter's Scripture citation from a row and tests whether it takes in a verse.
 */
#include "models/letters/letter_scripture_ref.h"

#include "utils/json_numbers.h"
#include "utils/scripture_range.h"

namespace lectorio {

// The letter id, book id and starting chapter are required; the other bounds stay unset when
// absent. "ref_type" and "source" are checked for type and then dropped.
LetterScriptureRef LetterScriptureRef::fromJson(const Json &row)
{
    json::requireObject(row, "letter scripture reference");
    LetterScriptureRef r;
    r.letterId = json::requireString(row, "letter_id");
    r.sectionId = json::optionalString(row, "section_id");
    r.bookId = json::requireString(row, "book_id");
    r.chapterStart = json::requireIntField(row, "chapter_start");
    r.verseStart = json::optionalIntField(row, "verse_start");
    r.chapterEnd = json::optionalIntField(row, "chapter_end");
    r.verseEnd = json::optionalIntField(row, "verse_end");
    (void)json::optionalString(row, "ref_type");
    (void)json::optionalString(row, "source");
    return r;
}

bool LetterScriptureRef::covers(const QString &otherBookId, int chapter, int verse) const
{
    // The book is compared first, so the range is tested just for a matching book.
    return bookId.toLower() == otherBookId.toLower()
        && scriptureRangeCovers(chapterStart, verseStart, chapterEnd, verseEnd, chapter, verse);
}

} // namespace lectorio
