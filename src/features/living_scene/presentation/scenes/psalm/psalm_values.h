#pragma once

// The pasture's values: its resting targets for a scene state, and the values
// at one clock time that its painters read.

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QList>

namespace lectorio {

struct PsalmFields {
    double glow = 0.16; // the sun glow
    bool glowFaded = false;
    double pasture = 0; // the hills' green
    bool pastureFaded = false;
    double waters = 0; // pond, glint, ripples and pond reeds
    bool watersFaded = false;
    double flockTone = 1; // 1: the sheep's own colours; 0: the grass tint
    bool flockFaded = false;
    QList<double> sheep = QList<double>(7, 0.0); // growth of each sheep
    double pathProgress = 0;                     // how far the path has unrolled
    double pathAlpha = 0;
    bool pathFaded = false;
    double mist = 0.95; // the valley haze
    double motes = 0;
    double house = 0; // the house, its window glow and the rays
    bool houseFaded = false;
    double word = 0;

    friend bool operator==(const PsalmFields &, const PsalmFields &) = default;
};

using PsalmValues = FieldValues<PsalmFields>;

// Every sheep shares one growth target, `flock`.
struct PsalmTargets final {
    PsalmTargets(const SceneState &state, bool showWord);
    [[nodiscard]] PsalmFields toFields() const;
    [[nodiscard]] std::shared_ptr<const PsalmValues> toValues() const;

    double glow, pasture, waters, flockTone, flock, pathProgress, pathAlpha, mist, motes, house, word;
    bool glowFaded, pastureFaded, watersFaded, flockFaded, pathFaded, houseFaded;
};

} // namespace lectorio
