#pragma once

// Where the cursor of an engraved score stands at a fraction of a pass: the
// column being sung, its system, and the needle gliding towards the next column.

#include "services/hymns/playback/hymn_score_map.h"

#include <QList>

#include <optional>

namespace lectorio {

// In score units, except progress (0..1).
struct CursorBar {
    double x = 0;
    double width = 0;
    double systemTop = 0;
    double systemHeight = 0;
    int systemIndex = 0;
    double progress = 0;
    double needleX = 0;
    QList<NoteHead> heads;

    friend bool operator==(const CursorBar &, const CursorBar &) = default;
};

struct HymnScorePlayback {
    // None for a map without systems or cursor points.
    [[nodiscard]] static std::optional<CursorBar> resolve(const HymnScoreMap &map, double fraction);
};

} // namespace lectorio
