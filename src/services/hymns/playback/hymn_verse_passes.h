#pragma once

// Which pass of a looped one-verse recording is playing, and the mapping
// between the file's position and the timeline across all passes.

#include "services/hymns/playback/hymn_verse_plan.h"

#include <optional>

namespace lectorio {

class HymnVersePasses {
public:
    [[nodiscard]] const std::optional<HymnVersePlan> &plan() const { return _plan; }
    [[nodiscard]] int passIndex() const { return _passIndex; }
    [[nodiscard]] bool justJumped() const { return _justJumped; }

    [[nodiscard]] bool isLastVerse() const;
    // False when the plan is the adopted one; otherwise adopts it.
    bool adopt(const std::optional<HymnVersePlan> &plan);
    // Moves to the next pass; false without a plan or on the last verse.
    bool advance();
    // Whether a position reported by the player counts; right after a jump a
    // late position of the previous pass (2 s or more) is dropped, at most 8 times.
    bool accept(qint64 positionMs);
    // Time left until the current pass should loop, or none.
    [[nodiscard]] std::optional<qint64> untilLoop(qint64 positionMs) const;
    // Selects the pass of a cumulative target and gives the in-file position.
    qint64 seek(qint64 targetMs, qint64 fileDurationMs);
    void reset();
    void rewind();

    // The cumulative position and duration across all passes.
    [[nodiscard]] qint64 position(qint64 rawPositionMs, qint64 fileDurationMs) const;
    [[nodiscard]] qint64 duration(qint64 fileDurationMs) const;
    [[nodiscard]] int verses() const { return _plan ? _plan->verses : 1; }
    [[nodiscard]] int verse() const { return _passIndex + 1; }

private:
    [[nodiscard]] qint64 passLength(qint64 fileDurationMs) const;

    std::optional<HymnVersePlan> _plan;
    int _passIndex = 0;
    bool _justJumped = false;
    int _staleCount = 0;
};

} // namespace lectorio
