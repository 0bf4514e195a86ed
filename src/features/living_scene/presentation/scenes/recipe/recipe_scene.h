#pragma once

// The generic scene of a chapter or book recipe: the region scene's
// landscape in the colours of the recipe's mood and terrain, with the
// terrain's structure on the horizon and the recipe's motifs growing in at
// their beats.

#include "features/living_scene/application/scene_description.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_shaders.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_timeline.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

namespace lectorio {

class RecipeScene final : public TimelineScene<RecipeTimeline> {
public:
    // Built only for a scene that names a recipe.
    explicit RecipeScene(const SceneSpec &spec);

    [[nodiscard]] std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const override;

    void paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame) override;

    [[nodiscard]] const SceneRecipe &recipe() const { return _recipe; }
    [[nodiscard]] RecipeShaders &shaders() { return _shaders; }
    [[nodiscard]] const RecipeShaders &shaders() const { return _shaders; }
    // Missed beats at 12 % saturation; light-giving motifs of a missed beat at 50 %.
    [[nodiscard]] const FadedColors &faded() const { return _faded; }
    [[nodiscard]] const FadedColors &glowingFaded() const { return _glowingFaded; }

private:
    SceneRecipe _recipe;
    FadedColors _faded;
    FadedColors _glowingFaded;
    RecipeShaders _shaders;
};

} // namespace lectorio
