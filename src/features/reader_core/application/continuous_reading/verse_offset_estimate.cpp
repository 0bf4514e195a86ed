/*
 * Estimates positions from the part of a list that has been measured. A verse is placed by a
 * straight line through known offsets or by its share of the chapter's span, and a list's total by
 * the average height of its measured rows. Only the total keeps state between calls.
 */
#include "features/reader_core/application/continuous_reading/verse_offset_estimate.h"

#include <algorithm>

namespace lectorio {

std::optional<double> offsetFromMountedAnchors(const QList<std::pair<int, double>> &anchors, int verse)
{
    if (anchors.isEmpty())
        return std::nullopt;
    // The lowest and highest verse set the slope: anchors (3, 200) and (7, 600) give 100 per
    // verse, so verse 10 lands at 900. A single verse gives no slope and would divide by zero.
    const auto [low, high] = std::minmax_element(anchors.cbegin(), anchors.cend(),
                                                 [](const auto &a, const auto &b) { return a.first < b.first; });
    if (low->first == high->first)
        return std::nullopt;
    const double step = (high->second - low->second) / double(high->first - low->first);
    if (step <= 0)
        return std::nullopt;
    return low->second + (verse - low->first) * step;
}

std::optional<double> offsetFromChapterSpan(const QList<ContinuousChapterSpan> &spans, int chapter, int verse,
                                            double maxExtent)
{
    const auto found = std::find_if(spans.cbegin(), spans.cend(),
                                    [chapter](const ContinuousChapterSpan &span) { return span.chapter == chapter; });
    if (found == spans.cend() || !found->reveal || found->verseCount <= 0)
        return std::nullopt;
    const double start = *found->reveal;
    const auto next = found + 1;
    const double end = next != spans.cend() && next->reveal ? *next->reveal : maxExtent;
    if (end <= start)
        return std::nullopt;
    // Verse 1 sits at the start itself: from 1000 to 3000 with 20 verses, verse 11 lands at 2000.
    return start + (end - start) * (verse - 1) / found->verseCount;
}

double MonotonicExtentEstimate::estimate(int first, int last, double leading, double trailing, int rowCount)
{
    if (rowCount <= 0 || last < first)
        return 0.0;
    // The exact end replaces the stored estimate even when it is smaller.
    if (last + 1 >= rowCount) {
        _stored = trailing;
        return trailing;
    }
    // Rows 0 to 9 measured from 0 to 1000 average 100, so 30 rows give 1000 + 100 * 20 = 3000.
    const double average = (trailing - leading) / double(last - first + 1);
    const double estimate = trailing + average * (rowCount - last - 1);
    if (estimate < _stored)
        return _stored;
    _stored = estimate;
    return estimate;
}

} // namespace lectorio
