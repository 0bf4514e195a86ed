#pragma once

// The recipe of every book of the canon, in three lists by section.

#include "features/living_scene/application/scene_recipe.h"

#include <QList>

namespace lectorio {

// Genesis to Esther, in canon order.
[[nodiscard]] const QList<SceneRecipe> &kBookRecipesLawHistory();
// Job to Malachi.
[[nodiscard]] const QList<SceneRecipe> &kBookRecipesWisdomProphets();
// Matthew to Revelation.
[[nodiscard]] const QList<SceneRecipe> &kBookRecipesNt();

} // namespace lectorio
