#pragma once

// Where the syllables under the note roll stand: two lanes, a 6 px gap
// between labels of one lane, and a shift to the right only when both lanes
// are full; and the typical melody note that sets the roll's time scale.

#include "services/hymns/playback/hymn_note_roll.h"

#include <QHashFunctions>
#include <QList>

namespace lectorio {

struct LyricLabelPlace {
    int lane = 0;
    // Pixels added to the note's x.
    double shift = 0;

    friend bool operator==(const LyricLabelPlace &, const LyricLabelPlace &) = default;
};

[[nodiscard]] inline size_t qHash(const LyricLabelPlace &place, size_t seed = 0)
{
    return qHashMulti(seed, place.lane, place.shift);
}

// One place per label, for labels given left to right.
[[nodiscard]] QList<LyricLabelPlace> placeLyricLabels(const QList<double> &xs, const QList<double> &widths);

// The upper median length of the melody's notes, clamped to 250..2000 ms; 700 ms without melody.
[[nodiscard]] double _typicalNoteMs(const HymnNoteRoll &roll);

} // namespace lectorio
