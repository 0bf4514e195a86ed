/*
 * Turns a scroll offset into a verse plus a distance, and back into an offset once the same verses
 * stand at new tops. Capture stores the verse's extent next to the distance, so restoring can
 * scale the distance to the verse's new extent. Both directions measure extents with the same
 * function, which keeps that ratio meaningful.
 */
#include "features/reader_core/application/continuous_reading/reading_spot.h"

#include <algorithm>

namespace lectorio {

std::optional<double> verseExtentAt(const QList<MountedVerseTop> &tops, qsizetype at)
{
    const double top = tops.at(at).top;
    // Verses sharing a line have equal tops, so they are skipped: tops 100, 100, 124 give the
    // first verse an extent of 24, not 0.
    for (qsizetype next = at + 1; next < tops.size(); ++next)
        if (tops.at(next).top - top > 0.5)
            return tops.at(next).top - top;
    if (tops.at(at).height > 0)
        return tops.at(at).height;
    return std::nullopt;
}

double ReadingSpot::intoFor(std::optional<double> newExtent) const
{
    if (into <= 0 || !extent)
        return into;
    // 30 into an extent of 120 becomes 50 in one of 200. The clamp keeps the result inside the
    // verse.
    if (*extent > 0 && newExtent)
        return std::clamp(into / *extent, 0.0, 1.0) * *newExtent;
    return into;
}

std::optional<ReadingSpot> captureReadingSpot(const QString &bookId, int chapter, bool loadedChapter,
                                              const QList<MountedVerseTop> &tops, double offset,
                                              std::optional<double> chapterStart)
{
    if (tops.isEmpty())
        return std::nullopt;
    if (loadedChapter && offset <= 0.5)
        return std::nullopt;
    qsizetype at = 0;
    // Searching from the end finds the lowest verse already reached; when none is, the first verse
    // stands in and its distance may be negative.
    for (qsizetype j = tops.size() - 1; j >= 1; --j)
        if (tops.at(j).top <= offset + kSpotCaptureTolerance) {
            at = j;
            break;
        }
    const bool atTop = at == 0 && offset <= tops.constFirst().top + kSpotCaptureTolerance;
    std::optional<double> pastTop;
    if (atTop) {
        const std::optional<double> base = loadedChapter ? std::optional<double>(0.0) : chapterStart;
        if (base)
            pastTop = offset > *base ? offset - *base : 0.0;
    }
    return ReadingSpot{bookId, chapter, tops.at(at).verse, offset - tops.at(at).top, verseExtentAt(tops, at), pastTop};
}

std::optional<double> restoredSpotOffset(const ReadingSpot &spot, const QList<MountedVerseTop> &tops)
{
    const auto found = std::find_if(tops.cbegin(), tops.cend(),
                                    [&spot](const MountedVerseTop &top) { return top.verse == spot.verse; });
    if (found == tops.cend())
        return std::nullopt;
    // Capped at the verse's top, so a shorter heading cannot push the restored view into the text.
    if (spot.pastTop)
        return std::min(*spot.pastTop, found->top);
    return found->top + spot.intoFor(verseExtentAt(tops, found - tops.cbegin()));
}

} // namespace lectorio
