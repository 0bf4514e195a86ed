#include "features/living_scene/application/recipes/recipe_tables.h"

#include "features/living_scene/application/recipes/book_recipes.h"
#include "features/living_scene/application/recipes/chapter_recipes.h"

namespace lectorio {

namespace {

// A book recipe goes under its book id, any other under the text before its first full stop.
QString bookTableKey(const SceneRecipe &recipe)
{
    if (recipe.isBook())
        return recipe.key.mid(5);
    return recipe.key.section(QLatin1Char('.'), 0, 0);
}

// The chapter recipe lists, in the order law, history, wisdom, prophets, the
// first gospel, the other gospels, epistles.
QList<SceneRecipe> chapterRecipeRows()
{
    return kChapterRecipesLaw() + kChapterRecipesHistory() + kChapterRecipesWisdom() + kChapterRecipesProphets() +
           kChapterRecipesMatthew() + kChapterRecipesGospels() + kChapterRecipesEpistles();
}

} // namespace

RecipeTable::RecipeTable(const QList<SceneRecipe> &recipes, bool byBookId)
{
    for (const SceneRecipe &recipe : recipes) {
        const QString key = byBookId ? bookTableKey(recipe) : recipe.key;
        if (!_recipes.contains(key))
            _keys.push_back(key);
        _recipes.insert(key, recipe);
    }
}

const SceneRecipe *RecipeTable::find(const QString &key) const
{
    const auto found = _recipes.constFind(key);
    return found == _recipes.constEnd() ? nullptr : &*found;
}

const RecipeTable &kBookRecipes()
{
    static const RecipeTable table(kBookRecipesLawHistory() + kBookRecipesWisdomProphets() + kBookRecipesNt(), true);
    return table;
}

const RecipeTable &kChapterRecipes()
{
    static const RecipeTable table(chapterRecipeRows(), false);
    return table;
}

const SceneRecipe *recipeForChapter(const QString &bookId, int chapter)
{
    if (const SceneRecipe *own = kChapterRecipes().find(bookId + QLatin1Char('.') + QString::number(chapter)))
        return own;
    return kBookRecipes().find(bookId);
}

} // namespace lectorio
