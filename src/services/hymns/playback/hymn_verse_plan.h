#pragma once

// How a one-verse hymn recording is played once per verse of its score.

#include <optional>

#include <QtGlobal>

namespace lectorio {

struct HymnScoreMap;

struct HymnVersePlan {
    int verses = 2;
    // Where each pass but the last ends; none means at the end of the file.
    std::optional<qint64> loopAtMs;

    // A plan when the map is timed for this recording, the recording holds one
    // pass and the score more than one verse; else none.
    [[nodiscard]] static std::optional<HymnVersePlan> of(const std::optional<HymnScoreMap> &map, qint64 audioMs);

    friend bool operator==(const HymnVersePlan &, const HymnVersePlan &) = default;
};

} // namespace lectorio
