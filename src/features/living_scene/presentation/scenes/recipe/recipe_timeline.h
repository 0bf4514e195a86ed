#pragma once

// The recipe scene's timed values, retargeted on each apply (its motifs
// growing in with an overshoot, staggered within a beat), and the values they
// give at one clock time (kept for that exact time).

#include "features/living_scene/application/eased_fields.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_values.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <QList>

#include <memory>

namespace lectorio {

class RecipeTimeline final {
public:
    static constexpr double kMotifSeconds = 1.8;
    static constexpr double kMotifStagger = 0.1;

    explicit RecipeTimeline(SceneRecipe recipe);

    void apply(const SceneInputs &inputs, double now);
    [[nodiscard]] std::shared_ptr<const RecipeValues> valuesAt(double now);
    [[nodiscard]] double landSettledAt() const { return _landSettledAt; }
    [[nodiscard]] const RecipeTargets &targets() const { return _targets; }
    [[nodiscard]] const QList<TimedValue> &motifs() const { return _motifs; }

private:
    SceneRecipe _recipe;
    EasedFields<RecipeFields> _eased;
    QList<TimedValue> _motifs;
    RecipeTargets _targets;
    double _landSettledAt = kSceneLongAgo;
    ValuesCache<RecipeValues> _cache;
};

} // namespace lectorio
