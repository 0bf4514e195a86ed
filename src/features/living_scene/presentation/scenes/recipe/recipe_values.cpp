#include "features/living_scene/presentation/scenes/recipe/recipe_values.h"

namespace lectorio {

RecipeTargets::RecipeTargets(const SceneRecipe &recipe, const SceneState &state, bool showWord)
{
    const int b = state.beat;
    // Beat 1 wakes the whole sky and land at once.
    glow = b < 1 ? 0 : state.isFaded(1) ? 0.5 : 1;
    glowFaded = state.isFaded(1);
    land = b < 1 ? 0 : state.isFaded(1) ? 0.38 : 1;
    landFaded = state.isFaded(1);
    mist = b < 5 ? 0.95 : state.isFaded(5) ? 0.75 : 0.5;
    motes = b >= 6 && !state.isFaded(6) ? 1 : 0;
    // A motif of beat 6 takes the place of the default birds, and dark skies have none.
    const bool noBirds = isDarkSky(recipe.sky) || !recipe.arriving(6).isEmpty() || b < 6;
    birds = noBirds ? 0 : state.isFaded(6) ? 0.3 : 1;
    birdsFaded = state.isFaded(6);
    rays = b < 7 ? 0 : state.isFaded(7) ? 0.5 : 1;
    raysFaded = state.isFaded(7);
    motifs.reserve(recipe.motifs.size());
    motifMissed.reserve(recipe.motifs.size());
    for (const Motif &motif : recipe.motifs) {
        motifs.push_back(motif.beat == 0 || b >= motif.beat ? 1 : 0);
        motifMissed.push_back(motif.beat >= 1 && motif.beat <= b && state.isMissed(motif.beat));
    }
    word = showWord ? 1 : 0;
}

std::shared_ptr<const RecipeValues> RecipeTargets::toValues() const
{
    return std::make_shared<const RecipeValues>(*this);
}

} // namespace lectorio
