#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"

#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_paint.h"

namespace lectorio {

namespace {

const RecipeValues &recipeValuesOf(const SceneValues &values)
{
    return static_cast<const RecipeValues &>(values);
}

} // namespace

RecipeScene::RecipeScene(const SceneSpec &spec)
    : TimelineScene(*spec.recipe), _recipe(*spec.recipe), _faded(0.12), _glowingFaded(0.5),
      _shaders(moodPalette(_recipe.sky), terrainPalette(_recipe.terrain))
{
}

std::shared_ptr<const SceneValues> RecipeScene::settled(const SceneInputs &inputs) const
{
    return RecipeTargets(_recipe, inputs.state, inputs.showWord).toValues();
}

void RecipeScene::paintBack(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const RecipeValues &v = recipeValuesOf(values);
    _shaders.usePlain(frame.plain);
    const DesignUnits units(canvas, frame);
    paintRecipeBack(canvas, _shaders, v, frame, _faded);
    paintMotifs(canvas, *this, v, frame, MotifLayer::sky);
}

void RecipeScene::paintLandA(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintRecipeLandA(canvas, _shaders, recipeValuesOf(values), frame, _faded);
}

void RecipeScene::paintGlow(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintMotifs(canvas, *this, recipeValuesOf(values), frame, MotifLayer::ground);
}

void RecipeScene::paintLandB(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintRecipeLandB(canvas, _shaders, recipeValuesOf(values), frame, _faded);
}

void RecipeScene::paintFront(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const RecipeValues &v = recipeValuesOf(values);
    const DesignUnits units(canvas, frame);
    paintMotifs(canvas, *this, v, frame, MotifLayer::near);
    paintRecipeFront(canvas, _shaders, v, frame, _faded);
    paintMotifs(canvas, *this, v, frame, MotifLayer::weather);
}

} // namespace lectorio
