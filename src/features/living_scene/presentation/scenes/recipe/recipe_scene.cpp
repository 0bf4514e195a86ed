/*
 * Splits the recipe landscape over the scene layers, with the motifs slotted between its own
 * painting. Painting works from the values it is given, while settled skips all timing and builds
 * the resting values straight from the inputs.
 */
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"

#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_paint.h"

namespace lectorio {

// _shaders reads _recipe, so _recipe has to stay declared before it.
RecipeScene::RecipeScene(const SceneSpec &spec)
    : TimelineScene(*spec.recipe), _recipe(*spec.recipe), _faded(0.12), _glowingFaded(0.5),
      _shaders(moodPalette(_recipe.sky), terrainPalette(_recipe.terrain))
{
}

std::shared_ptr<const SceneValues> RecipeScene::settled(const SceneInputs &inputs) const
{
    return RecipeTargets(_recipe, inputs.state, inputs.showWord).toValues();
}

void RecipeScene::paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame)
{
    switch (layer) {
    case SceneLayer::back:
        // Comes before any gradient is read: the sky and warm glow are kept between frames and
        // would show the old page colour.
        _shaders.usePlain(frame.plain);
        paintRecipeBack(canvas, _shaders, values, frame, _faded);
        return paintMotifs(canvas, *this, values, frame, MotifLayer::sky);
    case SceneLayer::landA:
        return paintRecipeLandA(canvas, _shaders, values, frame, _faded);
    case SceneLayer::glow:
        return paintMotifs(canvas, *this, values, frame, MotifLayer::ground);
    case SceneLayer::landB:
        return paintRecipeLandB(canvas, _shaders, values, frame, _faded);
    case SceneLayer::front:
        // Near motifs go under the mist, motes and birds, weather motifs over them.
        paintMotifs(canvas, *this, values, frame, MotifLayer::near);
        paintRecipeFront(canvas, _shaders, values, frame, _faded);
        return paintMotifs(canvas, *this, values, frame, MotifLayer::weather);
    }
}

} // namespace lectorio
