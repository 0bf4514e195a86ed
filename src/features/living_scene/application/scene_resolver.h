#pragma once

// Which living scene a trivia chapter is played in front of.

#include "features/living_scene/application/scene_description.h"

#include <QStringList>

#include <optional>

namespace lectorio {

class SceneResolver final {
public:
    QStringList bookIds; // the canon's book ids in canon order

    // Over the canon's books as loaded now; no book ids before the canon has loaded.
    [[nodiscard]] static SceneResolver app();

    // The chapter's hand-made scene when the dark flag admits it, else its
    // recipe scene (the night copy when dark), else its region scene by day;
    // none for a book outside bookIds and for a dark request without a recipe.
    [[nodiscard]] std::optional<SceneSpec> forChapter(const QString &bookId, int chapter, bool dark = false) const;

    [[nodiscard]] static SceneSpec regionSpec(Region region);
};

// The region of the book's position in bookIds; none when it is not there.
[[nodiscard]] std::optional<Region> regionForBookId(const QString &bookId, const QStringList &bookIds);

[[nodiscard]] SceneSpec recipeSpec(const SceneRecipe &recipe, Region region);
// The recipe's spec with a night sky: the same spec for a night or storm recipe.
[[nodiscard]] SceneSpec nightRecipeSpec(const SceneRecipe &recipe, Region region);

} // namespace lectorio
