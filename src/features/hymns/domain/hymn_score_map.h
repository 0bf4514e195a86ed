#pragma once

// The timing fields of a hymn's score map ("hymn-scoremap-v1") that tell how
// a recording relates to the score: the verse count, the nominal pass length
// and the recordings the pass timing was measured on.

#include <QList>

#include <optional>

namespace lectorio {

struct HymnScoreMap {
    qint64 durationMs = 0;
    std::optional<qint64> passMs;
    QList<qint64> timedFor;
    std::optional<qint64> loopMs;
    std::optional<int> declaredVerseCount;
    std::optional<int> declaredAudioPasses;
    // Lyric rows of the first system, or none when the map has no system.
    std::optional<int> firstSystemRows;

    // The declared count when above 0, else the first system's rows when it has any, else 1.
    [[nodiscard]] int verseCount() const;
    // Whether the pass timing applies to a recording of this length (within 400 ms).
    [[nodiscard]] bool isTimedFor(qint64 audioMs) const;
    // How many passes of the music a recording of this length holds, at least 1.
    [[nodiscard]] int audioPassesFor(qint64 audioMs) const;
};

} // namespace lectorio
