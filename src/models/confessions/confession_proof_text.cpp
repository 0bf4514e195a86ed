/*
 * Reads a cited reference from JSON and tests whether it covers a given verse; "noteId" is
 * type-checked and not kept.
 */
#include "models/confessions/confession_proof_text.h"

#include "utils/json_numbers.h"
#include "utils/scripture_range.h"

namespace lectorio {

ConfessionProofText ConfessionProofText::fromJson(const Json &object)
{
    json::requireObject(object, "proof text");
    (void)json::optionalInt(object, "noteId");
    ConfessionProofText p;
    p.book = json::stringOr(object, "book");
    p.bookId = json::stringOr(object, "bookId");
    p.chapterStart = json::intFieldOr(object, "chapterStart", 0);
    p.chapterEnd = json::optionalIntField(object, "chapterEnd");
    p.verseStart = json::optionalIntField(object, "verseStart");
    p.verseEnd = json::optionalIntField(object, "verseEnd");
    p.citation = json::stringOr(object, "citation");
    return p;
}

// A reference from 3:16 to 4:2 covers 3:20 and 4:1 but not 4:3. The book test comes first and
// skips the range check for other books.
bool ConfessionProofText::matchesVerse(const QString &otherBookId, int chapter, int verse) const
{
    return bookId == otherBookId && scriptureRangeCovers(chapterStart, verseStart, chapterEnd, verseEnd, chapter, verse);
}

} // namespace lectorio
