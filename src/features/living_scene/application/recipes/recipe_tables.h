#pragma once

// The recipe tables merged into lookup maps, and a chapter's recipe.

#include "features/living_scene/application/scene_recipe.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

// Recipes under their keys in the order the keys were first entered; a later
// recipe under the same key replaces the earlier one in place.
class RecipeTable final {
public:
    explicit RecipeTable(const QList<SceneRecipe> &recipes, bool byBookId);

    [[nodiscard]] const SceneRecipe *find(const QString &key) const;
    [[nodiscard]] QStringList keys() const { return _keys; }
    [[nodiscard]] qsizetype size() const { return _keys.size(); }

private:
    QStringList _keys;
    QHash<QString, SceneRecipe> _recipes;
};

// Book id ("genesis") to book recipe, built once.
[[nodiscard]] const RecipeTable &kBookRecipes();
// Chapter key ("genesis.1") to chapter recipe, built once.
[[nodiscard]] const RecipeTable &kChapterRecipes();

// The chapter's own recipe, else its book's; null when neither exists.
[[nodiscard]] const SceneRecipe *recipeForChapter(const QString &bookId, int chapter);

} // namespace lectorio
