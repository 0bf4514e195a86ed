/*
 * Translates between the player's position in the file and a single timeline over all verse
 * passes. The pass index, jump flag and stale count are shared: advance() raises the flag,
 * accept() lowers it at the first believable position, and untilLoop() gives no time while it is
 * up.
 */
#include "services/hymns/playback/hymn_verse_passes.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr qint64 kStalePositionMs = 2000;
constexpr int kMaxStaleDropped = 8;

} // namespace

bool HymnVersePasses::isLastVerse() const { return _passIndex >= verses() - 1; }

bool HymnVersePasses::adopt(const std::optional<HymnVersePlan> &plan)
{
    if (plan == _plan)
        return false;
    _plan = plan;
    // A pass the new plan still has is kept: index 2 survives a change to 3 verses but falls to 0
    // at 2.
    if (!_plan || _passIndex >= _plan->verses) {
        _passIndex = 0;
        _justJumped = false;
    }
    return true;
}

bool HymnVersePasses::advance()
{
    if (!_plan || isLastVerse())
        return false;
    ++_passIndex;
    _justJumped = true;
    _staleCount = 0;
    return true;
}

bool HymnVersePasses::accept(qint64 positionMs)
{
    if (!_justJumped)
        return true;
    // The cap keeps late positions from being dropped forever: the ninth one gets through.
    if (positionMs >= kStalePositionMs && _staleCount < kMaxStaleDropped) {
        ++_staleCount;
        return false;
    }
    _justJumped = false;
    return true;
}

std::optional<qint64> HymnVersePasses::untilLoop(qint64 positionMs) const
{
    if (!_plan || !_plan->loopAtMs || isLastVerse() || _justJumped)
        return std::nullopt;
    return std::max<qint64>(*_plan->loopAtMs - positionMs, 0);
}

qint64 HymnVersePasses::seek(qint64 targetMs, qint64 fileDurationMs)
{
    const qint64 pass = passLength(fileDurationMs);
    if (!_plan || pass <= 0)
        return targetMs;
    // With 30000 ms passes and 3 verses, 95000 / 30000 = 3 is clamped to index 2, which leaves
    // 35000 in the file.
    _passIndex = int(std::clamp<qint64>(targetMs / pass, 0, _plan->verses - 1));
    _justJumped = false;
    return std::max<qint64>(targetMs - pass * _passIndex, 0);
}

void HymnVersePasses::reset()
{
    _plan.reset();
    rewind();
}

void HymnVersePasses::rewind()
{
    _passIndex = 0;
    _justJumped = false;
}

qint64 HymnVersePasses::position(qint64 rawPositionMs, qint64 fileDurationMs) const
{
    if (!_plan)
        return rawPositionMs;
    const qint64 pass = passLength(fileDurationMs);
    // Holds an overrun at the boundary, so the timeline doesn't fall back when the next pass
    // begins at 0.
    const qint64 inPass = !isLastVerse() && rawPositionMs >= pass ? pass : rawPositionMs;
    return pass * _passIndex + inPass;
}

qint64 HymnVersePasses::duration(qint64 fileDurationMs) const
{
    if (!_plan)
        return fileDurationMs;
    return passLength(fileDurationMs) * (_plan->verses - 1) + fileDurationMs;
}

qint64 HymnVersePasses::passLength(qint64 fileDurationMs) const
{
    return _plan && _plan->loopAtMs ? *_plan->loopAtMs : fileDurationMs;
}

} // namespace lectorio
