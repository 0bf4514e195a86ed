#include "features/reader_core/application/reader_marks/mark_numbering.h"

#include "services/bible/versification.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace lectorio {
namespace {

// How far a chapter join or the Latin psalms move a verse.
constexpr int kChapterReach = 2;

// The mark as the shown translation numbers it in `chapter`; none when it
// touches no verse there.
std::optional<Markup> renumbered(const Markup &mark, const QString &bookId, int chapter, const QString &shown)
{
    if (!mark.selection || !mark.chapter)
        return std::nullopt;
    const TextSelection &selection = *mark.selection;
    const int end = selection.verseEndIndex.value_or(selection.verseIndex);
    const int firstVerse = std::min(selection.verseIndex, end);
    const int lastVerse = std::max(selection.verseIndex, end);
    std::optional<HeldVerses> first = Versification::heldIn(mark.translationId, shown, bookId, *mark.chapter, firstVerse);
    std::optional<HeldVerses> last = Versification::heldIn(mark.translationId, shown, bookId, *mark.chapter, lastVerse);
    if (!first)
        first = last;
    if (!last)
        last = first;
    if (!first || first->chapter > chapter || last->chapter < chapter)
        return std::nullopt;
    Markup shownMark = mark;
    shownMark.chapter = chapter;
    TextSelection &moved = *shownMark.selection;
    // A run reaching in from the chapter before or on into the next covers this one to its edge.
    const bool startsHere = first->chapter == chapter;
    const bool endsHere = last->chapter == chapter;
    moved.verseIndex = startsHere ? first->firstVerse : 1;
    moved.verseEndIndex = endsHere ? last->lastVerse : std::numeric_limits<int>::max();
    // A mark from a verse's first word, or to its last, does so in the other text too.
    const std::optional<int> lastCount = selection.wordCountForVerse(lastVerse);
    if (!startsHere || selection.startWordIndex.value_or(0) <= 0)
        moved.startWordIndex.reset();
    if (!endsHere || (lastCount && selection.endWordIndex && *selection.endWordIndex >= *lastCount - 1))
        moved.endWordIndex.reset();
    // Words counted in the other text do not count these verses.
    moved.verseWordCounts.reset();
    return shownMark;
}

} // namespace

QList<Markup> marksShownInChapter(const StoredChapterMarks &stored, const QString &bookId, int chapter,
                                  const QString &translationId)
{
    QList<Markup> shown;
    for (int from = std::max(1, chapter - kChapterReach); from <= chapter + kChapterReach; ++from)
        for (const Markup &mark : stored(from)) {
            if (Versification::numberAlike(mark.translationId, translationId)) {
                if (from == chapter)
                    shown.push_back(mark);
            } else if (std::optional<Markup> moved = renumbered(mark, bookId, chapter, translationId)) {
                shown.push_back(std::move(*moved));
            }
        }
    return shown;
}

} // namespace lectorio
