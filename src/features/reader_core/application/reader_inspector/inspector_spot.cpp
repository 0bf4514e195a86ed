/*
 * Records the reading place as a verse and a distance from its top, and later works out how to
 * return to it. The restore is done in steps: each call looks at the current rows and offsets and
 * asks for a jump, reports the end, or does neither. It goes by an estimate until the verse's row
 * is mounted, then by the row's real top.
 */
#include "features/reader_core/application/reader_inspector/inspector_spot.h"

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// Measured rows must match within half a unit, while an estimate is too rough for that and gets 8.
constexpr double kMountedSlack = 0.5;
constexpr double kEstimatedSlack = 8.0;

} // namespace

std::optional<ReadingSpot> captureInspectorSpot(const QString &bookId, int chapter, bool loadedChapter,
                                                const QList<MountedVerseTop> &tops, double offset,
                                                double viewportHeight)
{
    // At the very start of the loaded chapter there is no place worth keeping.
    if (loadedChapter && offset <= kMountedSlack)
        return std::nullopt;
    if (tops.isEmpty())
        return std::nullopt;
    // Taking the first match as the nearest relies on the tops being in ascending order.
    const auto below = std::find_if(tops.cbegin(), tops.cend(), [offset](const MountedVerseTop &top) {
        return top.top >= offset - kSpotCaptureTolerance;
    });
    // With offset 500 and a viewport of 800 the limit is 900: a top at 620 is taken and stored as
    // 500 - 620 = -120, while one at 950 is too far down and the verse above is used instead.
    if (below != tops.cend() && below->top <= offset + viewportHeight / 2)
        return ReadingSpot{bookId, chapter, below->verse, offset - below->top, std::nullopt, std::nullopt};
    qsizetype at = 0;
    // Stops short of row 0, which is the answer when no later row qualifies.
    for (qsizetype i = tops.size() - 1; i > 0; --i)
        if (tops.at(i).top <= offset + kSpotCaptureTolerance) {
            at = i;
            break;
        }
    return ReadingSpot{bookId, chapter, tops.at(at).verse, offset - tops.at(at).top, verseExtentAt(tops, at), std::nullopt};
}

InspectorRestoreStep inspectorRestoreStep(const ReadingSpot &spot, const InspectorRestoreInput &input)
{
    const auto found = std::find_if(input.tops.cbegin(), input.tops.cend(),
                                    [&spot](const MountedVerseTop &top) { return top.verse == spot.verse; });
    InspectorRestoreStep step;
    if (found == input.tops.cend()) {
        // With neither a row nor an estimate the step stays empty and unfinished, so the restore
        // remains open.
        if (!input.estimate)
            return step;
        const double target = std::clamp(*input.estimate, input.minOffset, input.maxOffset);
        if (std::abs(target - input.offset) >= kEstimatedSlack)
            step.jumpTo = target;
        else
            step.finished = !input.holdActive;
        return step;
    }
    const double unclamped = found->top + spot.intoFor(verseExtentAt(input.tops, found - input.tops.cbegin()));
    const double target = std::clamp(unclamped, input.minOffset, input.maxOffset);
    // An aim of 5200 with maxOffset 5000 is clamped to 5000. Arriving there does not finish the
    // restore while more chapters are coming, since they can raise the maximum.
    const bool beyondEnd = unclamped > input.maxOffset + kMountedSlack;
    const bool moreComing = beyondEnd && input.moreChaptersComing && input.moreChaptersComing();
    if (std::abs(target - input.offset) >= kMountedSlack)
        step.jumpTo = target;
    else
        step.finished = !input.holdActive && !moreComing;
    return step;
}

} // namespace lectorio
