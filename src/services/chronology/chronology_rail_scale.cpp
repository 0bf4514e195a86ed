/*
 * Converts years and years from creation to positions on a rail from 0 to 1, and back. The
 * constructor adds up the weights once; the count segment then runs from 0 to _countEnd, and the
 * eras follow in list order, each as wide as its textShare divided by _total. Years fall from left
 * to right, while years from creation rise, so the eras must come oldest first.
 */
#include "services/chronology/chronology_rail_scale.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

ChronologyRailScale::ChronologyRailScale(QList<BibleEra> eras, int countSpan)
    : _eras(std::move(eras)), _countSpan(countSpan)
{
    for (const BibleEra &era : _eras)
        _total += era.textShare;
    if (hasCountSegment())
        _total += kCountShare;
    // With era shares adding up to 93 and a count segment of 7, _total is 100 and the eras begin
    // at 0.07.
    _countEnd = (_total < 1 || !hasCountSegment()) ? 0.0 : double(kCountShare) / _total;
}

std::optional<double> ChronologyRailScale::fractionForYear(double year) const
{
    if (_eras.isEmpty())
        return std::nullopt;
    double accumulated = hasCountSegment() ? kCountShare : 0;
    for (const BibleEra &era : _eras) {
        // The first match wins, so a year on the border of two eras belongs to the earlier one.
        if (era.to <= year && year <= era.from)
            return _total < 1 ? 0.0 : (accumulated + era.fractionOf(int(std::round(year))) * era.textShare) / _total;
        accumulated += era.textShare;
    }
    return year > _eras.first().from ? _countEnd : 1.0;
}

std::optional<double> ChronologyRailScale::fractionForCount(double count) const
{
    if (!hasCountSegment() || _eras.isEmpty())
        return std::nullopt;
    // A span of 1 would divide by zero. With a span of 4001 and _countEnd at 0.07, count 1001
    // gives 1000 / 4000 = 0.25 and lands at 0.0175.
    const double position = _countSpan == 1 ? 0.0 : std::clamp((count - 1) / (_countSpan - 1), 0.0, 1.0);
    return position * _countEnd;
}

std::optional<double> ChronologyRailScale::yearForFraction(double fraction) const
{
    if (_eras.isEmpty() || fraction < _countEnd)
        return std::nullopt;
    double begin = _countEnd;
    double width = 0;
    const BibleEra *found = nullptr;
    for (const BibleEra &era : _eras) {
        found = &era;
        width = double(era.textShare) / _total;
        if (fraction <= begin + width)
            break;
        // The last era keeps its own start, so a fraction just past the summed widths still
        // measures from there and clamps to the era's end.
        if (&era != &_eras.last())
            begin += width;
    }
    const double within = width > 0 ? (fraction - begin) / width : 0.0;
    return found->from - std::clamp(within, 0.0, 1.0) * (found->from - found->to);
}

// Reverses fractionForCount: 0.0175 / 0.07 = 0.25 of 4000, plus 1, is 1001. At exactly _countEnd
// both this and yearForFraction can answer.
std::optional<double> ChronologyRailScale::countForFraction(double fraction) const
{
    if (_countSpan <= 0 || _countEnd <= 0 || fraction > _countEnd)
        return std::nullopt;
    return std::clamp(fraction / _countEnd, 0.0, 1.0) * (_countSpan - 1) + 1;
}

std::optional<BibleEra> ChronologyRailScale::eraAtFraction(double fraction) const
{
    if (_eras.isEmpty())
        return std::nullopt;
    // The count segment has no years, so it is assigned to the first era.
    if (fraction < _countEnd)
        return _eras.first();
    const auto year = yearForFraction(fraction);
    if (!year)
        return std::nullopt;
    const int rounded = int(std::round(*year));
    for (const BibleEra &era : _eras) {
        if (era.from >= rounded && rounded >= era.to)
            return era;
    }
    return _eras.last();
}

QList<ChronologyRailScale::Segment> ChronologyRailScale::segments(double a, double b) const
{
    // Written as !(a < b) so that a NaN bound is turned away along with an empty or reversed
    // window.
    QList<Segment> out;
    if (_eras.isEmpty() || _total < 1 || !(a < b))
        return out;
    double cursor = 0;
    const auto clip = [&](int weight, std::optional<BibleEra> era) {
        const double next = cursor + double(weight) / _total;
        const double s = std::max(cursor, a), e = std::min(next, b);
        if (s < e)
            out.push_back({(s - a) / (b - a), std::move(era), (e - a) / (b - a)});
        // Moves on even when nothing was added, since the next piece starts where this one ends.
        // For the window 0.5 to 1, a piece from 0.4 to 0.75 comes out as 0 to 0.5.
        cursor = next;
    };
    if (_countSpan > 0)
        clip(kCountShare, std::nullopt);
    for (const BibleEra &era : _eras)
        clip(era.textShare, era);
    return out;
}

} // namespace lectorio
