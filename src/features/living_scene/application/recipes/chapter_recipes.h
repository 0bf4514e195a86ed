#pragma once

// The chapters with a recipe of their own, in seven lists by section of the
// canon (books in canon order, chapters ascending).

#include "features/living_scene/application/scene_recipe.h"

#include <QList>

namespace lectorio {

[[nodiscard]] const QList<SceneRecipe> &kChapterRecipesLaw();
[[nodiscard]] const QList<SceneRecipe> &kChapterRecipesHistory();
[[nodiscard]] const QList<SceneRecipe> &kChapterRecipesWisdom();
[[nodiscard]] const QList<SceneRecipe> &kChapterRecipesProphets();
[[nodiscard]] const QList<SceneRecipe> &kChapterRecipesMatthew();
// Mark, Luke, John and Acts.
[[nodiscard]] const QList<SceneRecipe> &kChapterRecipesGospels();
// The epistles and Revelation.
[[nodiscard]] const QList<SceneRecipe> &kChapterRecipesEpistles();

} // namespace lectorio
