/*
 * Turns a scene state into resting values, mostly by one pattern: a starting value before the
 * element's beat, a full one from that beat on, and a weaker one if the beat was missed.
 */
#include "features/living_scene/presentation/scenes/region/region_values.h"

#include <algorithm>
#include <array>

namespace lectorio {

namespace {

// Lower numbers are higher in the sky: from 18 to -60 the sun climbs 78 units.
constexpr std::array<double, kSceneBeatCount> kSunOffsetByBeat{18, -30, -36, -42, -46, -50, -54, -60};

// A ridge's full colour: none before its beat, a little when it was missed.
double regionOverlay(const SceneState &state, int beat)
{
    if (state.beat < beat)
        return 0;
    return state.isFaded(beat) ? 0.38 : 1;
}

} // namespace

RegionTargets::RegionTargets(const SceneState &state)
{
    const int b = state.beat;
    glow = b < 1 ? 0.16 : state.isFaded(1) ? 0.5 : 0.92;
    glowFaded = state.isFaded(1);
    sun = b < 1 ? 0.55 : state.isFaded(1) ? 0.5 : 1;
    // The clamp keeps a beat outside the table on its first or last entry.
    sunOffset = kSunOffsetByBeat[std::clamp(b, 0, kSceneBeatCount - 1)];
    sunFaded = state.isFaded(1);
    farLand = regionOverlay(state, 2);
    farFaded = state.isFaded(2);
    midLand = regionOverlay(state, 3);
    midFaded = state.isFaded(3);
    nearLand = regionOverlay(state, 4);
    nearFaded = state.isFaded(4);
    // Mist runs the other way, thinning from 0.95 to 0.5, or only to 0.75 when missed.
    mist = b < 5 ? 0.95 : state.isFaded(5) ? 0.75 : 0.5;
    // Motes have no faded form: a missed beat 5 shows none.
    motes = b >= 5 && !state.isFaded(5) ? 1 : 0;
    birds = b < 6 ? 0 : state.isFaded(6) ? 0.3 : 1;
    birdsFaded = state.isFaded(6);
    rays = b < 7 ? 0 : state.isFaded(7) ? 0.5 : 1;
    raysFaded = state.isFaded(7);
}

std::shared_ptr<const RegionValues> RegionTargets::toValues() const
{
    return std::make_shared<const RegionValues>(*this);
}

} // namespace lectorio
