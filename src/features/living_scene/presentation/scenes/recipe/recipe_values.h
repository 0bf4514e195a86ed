#pragma once

// The recipe scene's values: its resting targets for a scene state, and the
// values at one clock time that its painters read (the same fields).

#include "features/living_scene/application/scene_recipe.h"
#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QList>

#include <memory>

namespace lectorio {

struct RecipeFields {
    double glow = 0; // also the sun's height and opacity in a light mood
    bool glowFaded = false;
    double land = 0; // the full colour over all three ridges
    bool landFaded = false;
    double mist = 0.95;
    double motes = 0;
    double birds = 0;
    bool birdsFaded = false;
    double rays = 0; // the night band in a dark mood
    bool raysFaded = false;
    QList<double> motifs; // entering value of each motif, in the recipe's order
    QList<bool> motifMissed;
    double word = 0; // how far the chapter word has appeared

    friend bool operator==(const RecipeFields &, const RecipeFields &) = default;
};

using RecipeValues = FieldValues<RecipeFields>;

struct RecipeTargets final : RecipeFields {
    RecipeTargets(const SceneRecipe &recipe, const SceneState &state, bool showWord);
    [[nodiscard]] std::shared_ptr<const RecipeValues> toValues() const;
};

} // namespace lectorio
