#pragma once

// The garden's values: its resting targets for a scene state, and the values
// at one clock time that its painters read.

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QList>

namespace lectorio {

struct EdenFields {
    double warmth = 0.16;
    bool warmthFaded = false;
    double sun = 0.55;
    double sunLift = 18; // from the resting centre height, negative is up
    bool sunFaded = false;
    double green = 0;
    bool greenFaded = false;
    double mist = 0.95;
    double plants = 1;
    bool plantsFaded = false;
    QList<double> farPlants;  // one growth per far plant
    QList<double> nearPlants; // one growth per near plant
    double moteGold = 0;
    double river = 0; // how far it has unrolled from its source
    double riverAlpha = 0;
    bool riverFaded = false;
    double trees = 1;
    bool treesFaded = false;
    double treeOfLife = 0;
    double treeOfKnowledge = 0;
    double birds = 0;
    bool birdsFaded = false;
    double complete = 0; // the rays and the flowers
    bool completeFaded = false;
    QList<double> flowers; // one growth per flower
    double word = 0;

    friend bool operator==(const EdenFields &, const EdenFields &) = default;
};

using EdenValues = FieldValues<EdenFields>;

// Every plant, both trees and every flower share one growth target.
struct EdenTargets final {
    EdenTargets(const SceneState &state, bool showWord);
    [[nodiscard]] EdenFields toFields(qsizetype farCount, qsizetype flowerCount, qsizetype nearCount) const;
    [[nodiscard]] std::shared_ptr<const EdenValues> toValues(qsizetype farCount, qsizetype flowerCount,
                                                             qsizetype nearCount) const;

    double warmth, sun, sunLift, green, mist, plants, garden, moteGold, river, riverAlpha, trees, treeGrowth, birds,
        complete, bloom, word;
    bool warmthFaded, sunFaded, greenFaded, plantsFaded, riverFaded, treesFaded, birdsFaded, completeFaded;
};

} // namespace lectorio
