/*
 * Translates the story's beat and its faded answers into resting amounts, flags and tree growth.
 * Each part has its own beat, from the river at 1 to the stars at 7, and stays shown on later
 * beats.
 */
#include "features/living_scene/presentation/scenes/revelation/revelation_values.h"

namespace lectorio {

RevelationTargets::RevelationTargets(const SceneState &state, bool showWord)
{
    const int b = state.beat;
    // Hidden before beat k, then full, or the lesser amount if that beat is faded. For the shafts,
    // beat 5 gives 0, and beat 6 gives 1 or, when faded, 0.5.
    const auto reveal = [&](int k, double missed) { return b < k ? 0.0 : state.isFaded(k) ? missed : 1.0; };
    // Unlike the other parts, the light never starts from nothing: 0.35 is its amount before beat
    // 6.
    light = b < 6 ? 0.35 : state.isFaded(6) ? 0.6 : 1.0;
    lightFaded = state.isFaded(6);
    shafts = reveal(6, 0.5);
    // The river and the trees come in full even on a wrong answer, only paler.
    river = b < 1 ? 0 : 1;
    riverAlpha = reveal(1, 0.7);
    riverFaded = state.isFaded(1);
    farGrowth = b < 2 ? 0 : 1;
    farTreesFaded = state.isFaded(2);
    nearGrowth = b < 3 ? 0 : 1;
    nearTreesFaded = state.isFaded(3);
    fruit = reveal(4, 0.6);
    fruitFaded = state.isFaded(4);
    leaves = reveal(5, 0.35);
    leavesFaded = state.isFaded(5);
    stars = reveal(7, 0.3);
    starsFaded = state.isFaded(7);
    word = showWord ? 1 : 0;
}

RevelationFields RevelationTargets::toFields() const
{
    // Designated initializers must keep the order in which RevelationFields declares its members.
    // Each group's single growth target is copied to both of its trees.
    return {.light = light,
            .lightFaded = lightFaded,
            .shafts = shafts,
            .river = river,
            .riverAlpha = riverAlpha,
            .riverFaded = riverFaded,
            .farTrees = QList<double>(2, farGrowth),
            .farTreesFaded = farTreesFaded,
            .nearTrees = QList<double>(2, nearGrowth),
            .nearTreesFaded = nearTreesFaded,
            .fruit = fruit,
            .fruitFaded = fruitFaded,
            .leaves = leaves,
            .leavesFaded = leavesFaded,
            .stars = stars,
            .starsFaded = starsFaded,
            .word = word};
}

std::shared_ptr<const RevelationValues> RevelationTargets::toValues() const
{
    return std::make_shared<const RevelationValues>(toFields());
}

} // namespace lectorio
