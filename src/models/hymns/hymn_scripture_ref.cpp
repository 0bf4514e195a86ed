/*
 * Tests whether a hymn's Scripture reference takes in a given verse: same book, then
 * scriptureRangeCovers on the stored bounds.
 */
#include "models/hymns/hymn_scripture_ref.h"

#include "utils/scripture_range.h"

namespace lectorio {

bool HymnScriptureRef::covers(const QString &otherBookId, int chapter, int verse) const
{
    return bookId.toLower() == otherBookId.toLower()
        && scriptureRangeCovers(chapterStart, verseStart, chapterEnd, verseEnd, chapter, verse);
}

} // namespace lectorio
