/*
 * Works out where each pasture value comes to rest for a scene state, then gives the result as
 * plain fields or as shared, immutable values.
 */
#include "features/living_scene/presentation/scenes/psalm/psalm_values.h"

namespace lectorio {

PsalmTargets::PsalmTargets(const SceneState &state, bool showWord)
{
    const int b = state.beat;
    // Zero before beat k, `missed` if that beat is faded, else full: at beat 2 the waters go from
    // 0 to 0.5 or 1.
    const auto reveal = [&](int k, double missed) { return b < k ? 0.0 : state.isFaded(k) ? missed : 1.0; };
    glow = b < 1 ? 0.16 : state.isFaded(1) ? 0.5 : 0.92;
    glowFaded = state.isFaded(1);
    pasture = reveal(1, 0.38);
    pastureFaded = state.isFaded(1);
    waters = reveal(2, 0.5);
    watersFaded = state.isFaded(2);
    flockTone = state.isFaded(3) ? 0.5 : 1;
    flockFaded = state.isFaded(3);
    flock = b < 3 ? 0 : 1;
    pathProgress = b < 4 ? 0 : 1;
    pathAlpha = reveal(4, 0.5);
    pathFaded = state.isFaded(4);
    // Mist runs the other way, thinning from 0.95 to 0.5, or only to 0.75 when beat 5 is faded.
    mist = b < 5 ? 0.95 : state.isFaded(5) ? 0.75 : 0.5;
    // A missed beat 6 shows no motes at all.
    motes = b >= 6 && !state.isFaded(6) ? 1 : 0;
    house = reveal(7, 0.5);
    houseFaded = state.isFaded(7);
    word = showWord ? 1 : 0;
}

PsalmFields PsalmTargets::toFields() const
{
    // Positional, so the order has to match the declarations in PsalmFields; two doubles swapped
    // here would still compile.
    return {glow,         glowFaded,  pasture,
            pastureFaded, waters,     watersFaded,
            flockTone,    flockFaded, QList<double>(7, flock),
            pathProgress, pathAlpha,  pathFaded,
            mist,         motes,      house,
            houseFaded,   word};
}

std::shared_ptr<const PsalmValues> PsalmTargets::toValues() const
{
    return std::make_shared<const PsalmValues>(toFields());
}

} // namespace lectorio
