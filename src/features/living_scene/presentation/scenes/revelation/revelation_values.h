#pragma once

// The river of the heavenly city: its resting targets for a scene state, and
// the values at one clock time that its painters read.

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QList>

namespace lectorio {

struct RevelationFields {
    double light = 0.35; // the warm light over the sky
    bool lightFaded = false;
    double shafts = 0;
    double river = 0; // how far the river has unrolled from the great gate
    double riverAlpha = 0;
    bool riverFaded = false;
    QList<double> farTrees = QList<double>(2, 0.0); // the trees either side of the upper river
    bool farTreesFaded = false;
    QList<double> nearTrees = QList<double>(2, 0.0); // the trees by the near bank
    bool nearTreesFaded = false;
    double fruit = 0;
    bool fruitFaded = false;
    double leaves = 0;
    bool leavesFaded = false;
    double stars = 0;
    bool starsFaded = false;
    double word = 0;

    friend bool operator==(const RevelationFields &, const RevelationFields &) = default;
};

using RevelationValues = FieldValues<RevelationFields>;

// Each group of trees shares one growth target.
struct RevelationTargets final {
    RevelationTargets(const SceneState &state, bool showWord);
    [[nodiscard]] RevelationFields toFields() const;
    [[nodiscard]] std::shared_ptr<const RevelationValues> toValues() const;

    double light, shafts, river, riverAlpha, farGrowth, nearGrowth, fruit, leaves, stars, word;
    bool lightFaded, riverFaded, farTreesFaded, nearTreesFaded, fruitFaded, leavesFaded, starsFaded;
};

} // namespace lectorio
