/*
 * Checks the chapter first, then the verse, but that only in the first and last chapters.
 */
#include "utils/scripture_range.h"

namespace lectorio {

bool scriptureRangeCovers(int chapterStart, std::optional<int> verseStart, std::optional<int> chapterEnd,
                          std::optional<int> verseEnd, int chapter, int verse)
{
    const int lastChapter = chapterEnd.value_or(chapterStart);
    if (chapter < chapterStart || chapter > lastChapter)
        return false;
    const int firstVerse = verseStart.value_or(1);
    const int lastVerse = verseEnd ? *verseEnd : verseStart.value_or(999);
    // For 3:16 to 5:2, 4:99 meets neither verse check and is held, while 5:3 fails the second.
    if (chapter == chapterStart && verse < firstVerse)
        return false;
    if (chapter == lastChapter && verse > lastVerse)
        return false;
    return true;
}

} // namespace lectorio
