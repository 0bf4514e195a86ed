/*
 * Runs the recipe scene's values over time: apply sets new targets and retargets every transition
 * from the given time, and valuesAt samples them together for one moment.
 */
#include "features/living_scene/presentation/scenes/recipe/recipe_timeline.h"

#include <algorithm>

namespace lectorio {

// The argument is moved into _recipe first, so the later initialisers read the member; this relies
// on _recipe being declared before them.
RecipeTimeline::RecipeTimeline(SceneRecipe recipe)
    : _recipe(std::move(recipe)), _eased({{&RecipeFields::glow, 2.6},
                                          {&RecipeFields::land, 2.6},
                                          {&RecipeFields::mist, 3.0},
                                          {&RecipeFields::motes, 2.0},
                                          {&RecipeFields::birds, 2.0},
                                          {&RecipeFields::rays, 2.4},
                                          {&RecipeFields::word, 2.4}}),
      _motifs(_recipe.motifs.size(), TimedValue::rest(0)), _targets(_recipe, SceneState{}, false)
{
}

void RecipeTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = RecipeTargets(_recipe, inputs.state, inputs.showWord);
    const RecipeTargets &t = _targets;
    _eased.retarget(t, now);
    for (qsizetype i = 0; i < _motifs.size(); ++i) {
        // With beats 2, 3, 2 the third motif has one earlier and gets a delay of 0.1; the other
        // two get none.
        const int beat = _recipe.motifs[i].beat;
        // Only motifs that share a beat are staggered, by their place among them.
        const auto earlier = std::count_if(_recipe.motifs.cbegin(), _recipe.motifs.cbegin() + i,
                                           [beat](const Motif &motif) { return motif.beat == beat; });
        _motifs[i] = _motifs[i].retarget(kGrowCurve, t.motifs[i], kMotifSeconds, now, kMotifStagger * double(earlier));
    }
    _landSettledAt = _eased.settledAt({&RecipeFields::land, &RecipeFields::glow});
    // Otherwise a repeat of the same time could return values from before this change.
    _cache.drop();
}

std::shared_ptr<const RecipeValues> RecipeTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        // Copies only the RecipeFields part of the targets: the faded and missed flags stay as
        // copied, and the timed values are written over the rest.
        RecipeFields fields = _targets;
        _eased.write(fields, now);
        for (qsizetype i = 0; i < _motifs.size(); ++i)
            fields.motifs[i] = _motifs[i].at(now);
        return fields;
    });
}

} // namespace lectorio
