/*
 * Decides which words of one verse a stored mark covers and how far that position can be relied
 * on. placementsForVerse tries each mark through resolveMarkPlacement, which cuts the range to the
 * verse and then asks markConfidenceFor for the confidence. Confidence never removes a mark; only
 * a range that misses the verse does.
 */
#include "features/reader_core/application/reader_marks/verse_mark_anchor.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {

bool isAlignedMarkTranslation(const QString &translationId)
{
    static const QStringList aligned{QStringLiteral("kjv"), QStringLiteral("bsb"),    QStringLiteral("web"),
                                     QStringLiteral("asv"), QStringLiteral("geneva"), QStringLiteral("rv"),
                                     QStringLiteral("nasb"), QStringLiteral("nkjv"),  QStringLiteral("csb")};
    return aligned.contains(translationId);
}

MarkConfidence markConfidenceFor(const Markup &mark, const MarkVerseScope &scope)
{
    // The mark's own translation is exact even when word counts have changed since; the counts
    // matter only across translations.
    if (mark.translationId == scope.translationId)
        return MarkConfidence::exact;
    if (!isAlignedMarkTranslation(mark.translationId) || !isAlignedMarkTranslation(scope.translationId))
        return MarkConfidence::unresolved;
    // A different verse count suggests the chapter is divided differently, so the same verse
    // number may hold other text. A mark without a recorded count skips this test.
    if (mark.chapterVerseCount && *mark.chapterVerseCount != scope.chapterVerseCount)
        return MarkConfidence::unresolved;
    const std::optional<int> recorded = mark.selection ? mark.selection->wordCountForVerse(scope.verse) : std::nullopt;
    // The word count of this very verse must match, so one mark over two verses can be reanchored
    // in one and unresolved in the other.
    return recorded && *recorded == scope.wordCount ? MarkConfidence::reanchored : MarkConfidence::unresolved;
}

std::optional<MarkPlacement> resolveMarkPlacement(const Markup &mark, const MarkVerseScope &scope)
{
    if (!mark.selection || scope.wordCount <= 0)
        return std::nullopt;
    const TextSelection &selection = *mark.selection;
    const int end = selection.verseEndIndex.value_or(selection.verseIndex);
    // Accepts the two verses in either order.
    const int firstVerse = std::min(selection.verseIndex, end);
    const int lastVerse = std::max(selection.verseIndex, end);
    if (scope.verse < firstVerse || scope.verse > lastVerse)
        return std::nullopt;
    // For a mark from verse 3, word 4 to verse 5, word 2, verse 3 starts at word 4, a verse 4 of
    // ten words is covered from 0 to 9, and verse 5 is covered from 0 to 2.
    const int first = scope.verse == firstVerse ? selection.startWordIndex.value_or(0) : 0;
    const int last = scope.verse == lastVerse ? selection.endWordIndex.value_or(scope.wordCount - 1) : scope.wordCount - 1;
    // A range starting past the verse's end is dropped, while one that only runs over is cut: in a
    // verse of ten words, 12 to 14 gives nothing and 8 to 12 gives 8 to 9.
    if (first >= scope.wordCount || last < first)
        return std::nullopt;
    const int firstWord = std::max(0, first);
    const int lastWord = std::min(scope.wordCount - 1, last);
    // A synced range wholly before the verse's first word covers nothing.
    if (lastWord < firstWord)
        return std::nullopt;
    return MarkPlacement{.mark = mark,
                         .firstWord = firstWord,
                         .lastWord = lastWord,
                         .confidence = markConfidenceFor(mark, scope)};
}

QList<MarkPlacement> placementsForVerse(const QList<Markup> &marks, const MarkVerseScope &scope)
{
    QList<MarkPlacement> placed;
    for (const Markup &mark : marks)
        if (std::optional<MarkPlacement> placement = resolveMarkPlacement(mark, scope))
            placed.append(std::move(*placement));
    // Drawing depends on this order, since later placements override earlier colours. The sort
    // must be stable to keep the list order for equal times.
    std::stable_sort(placed.begin(), placed.end(), [](const MarkPlacement &a, const MarkPlacement &b) {
        return a.mark.createdAt < b.mark.createdAt;
    });
    return placed;
}

} // namespace lectorio
