/*
 * Packs lyric labels into two lanes by tracking where each lane's last label ends, and derives a
 * typical note length from voice 0.
 */
#include "features/hymns/domain/note_roll_lyric_places.h"

#include <algorithm>
#include <array>
#include <limits>

namespace lectorio {

QList<LyricLabelPlace> placeLyricLabels(const QList<double> &xs, const QList<double> &widths)
{
    constexpr double kGap = 6;
    // Minus infinity marks an empty lane, so its first label fits at any x.
    std::array<double, 2> ends{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    QList<LyricLabelPlace> places;
    places.reserve(xs.size());
    for (qsizetype i = 0; i < xs.size(); ++i) {
        int lane = ends[0] + kGap <= xs[i] ? 0 : ends[1] + kGap <= xs[i] ? 1 : -1;
        double start = xs[i];
        if (lane < 0) {
            // Takes the lane that frees up first: labels 30 wide at 0, 10 and 20 put the third in
            // lane 0 at 36, a shift of 16.
            lane = ends[1] < ends[0] ? 1 : 0;
            start = ends[lane] + kGap;
        }
        places.push_back({.lane = lane, .shift = start - xs[i]});
        ends[lane] = start + widths.value(i);
    }
    return places;
}

double _typicalNoteMs(const HymnNoteRoll &roll)
{
    QList<int> lengths;
    for (const RollNote &note : roll.notes)
        if (note.voice == 0)
            lengths.push_back(note.endMs - note.startMs);
    if (lengths.isEmpty())
        return 700;
    std::ranges::sort(lengths);
    return std::clamp(double(lengths[lengths.size() / 2]), 250.0, 2000.0);
}

} // namespace lectorio
