/*
 * Maps a scene state to the levels at which the garden comes to rest, without any notion of time.
 * The constructor decides each level from the beat reached and from which beats were missed.
 * toFields spreads the shared growth levels over one entry per plant or flower, and toValues wraps
 * the result for the painters.
 */
#include "features/living_scene/presentation/scenes/eden/eden_values.h"

#include <algorithm>
#include <array>

namespace lectorio {

namespace {

// The first entry equals the default sunLift in EdenFields, 18 below the resting height; later
// beats raise the sun step by step to 60 above it.
constexpr std::array<double, kSceneBeatCount> kSunLiftByBeat{18, -30, -36, -42, -46, -50, -54, -60};

} // namespace

EdenTargets::EdenTargets(const SceneState &state, bool showWord)
{
    const int b = state.beat;
    // Nothing before beat k, the missed level when it was missed, else full.
    const auto reveal = [&](int k, double missed) { return b < k ? 0.0 : state.isFaded(k) ? missed : 1.0; };
    warmth = b < 1 ? 0.16 : state.isFaded(1) ? 0.5 : 0.92;
    warmthFaded = state.isFaded(1);
    sun = b < 1 ? 0.55 : state.isFaded(1) ? 0.5 : 1.0;
    // Keeps the index inside the table: a beat past the end uses the last entry, -60, and a
    // negative one uses the first.
    sunLift = kSunLiftByBeat[std::clamp(b, 0, kSceneBeatCount - 1)];
    sunFaded = state.isFaded(1);
    // At beat 3 with beat 2 missed this gives 0.38; at beat 1 it is 0 either way.
    green = reveal(2, 0.38);
    greenFaded = state.isFaded(2);
    mist = b < 2 ? 0.95 : 0.5;
    plants = state.isFaded(3) ? 0.5 : 1;
    plantsFaded = state.isFaded(3);
    garden = b < 3 ? 0 : 1;
    moteGold = b < 3 ? 0 : 1;
    // A missed beat still unrolls the river fully; it shows in riverAlpha, which then stops at
    // 0.5.
    river = b < 4 ? 0 : 1;
    riverAlpha = reveal(4, 0.5);
    riverFaded = state.isFaded(4);
    trees = state.isFaded(5) ? 0.5 : 1;
    treesFaded = state.isFaded(5);
    treeGrowth = b < 5 ? 0 : 1;
    birds = reveal(6, 0.3);
    birdsFaded = state.isFaded(6);
    complete = reveal(7, 0.5);
    completeFaded = state.isFaded(7);
    bloom = b < 7 ? 0 : 1;
    word = showWord ? 1 : 0;
}

EdenFields EdenTargets::toFields(qsizetype farCount, qsizetype flowerCount, qsizetype nearCount) const
{
    // Follows the field order of EdenFields, where the near plants come before the flowers
    // although the parameters come the other way round. treeGrowth stands twice, once for each
    // tree.
    return {warmth,
            warmthFaded,
            sun,
            sunLift,
            sunFaded,
            green,
            greenFaded,
            mist,
            plants,
            plantsFaded,
            QList<double>(farCount, garden),
            QList<double>(nearCount, garden),
            moteGold,
            river,
            riverAlpha,
            riverFaded,
            trees,
            treesFaded,
            treeGrowth,
            treeGrowth,
            birds,
            birdsFaded,
            complete,
            completeFaded,
            QList<double>(flowerCount, bloom),
            word};
}

std::shared_ptr<const EdenValues> EdenTargets::toValues(qsizetype farCount, qsizetype flowerCount,
                                                        qsizetype nearCount) const
{
    return std::make_shared<const EdenValues>(toFields(farCount, flowerCount, nearCount));
}

} // namespace lectorio
