#include "features/living_scene/presentation/scenes/recipe/recipe_timeline.h"

#include <algorithm>

namespace lectorio {

RecipeTimeline::RecipeTimeline(SceneRecipe recipe)
    : _recipe(std::move(recipe)), _glow(TimedValue::rest(0)), _land(TimedValue::rest(0)), _mist(TimedValue::rest(0.95)),
      _motes(TimedValue::rest(0)), _birds(TimedValue::rest(0)), _rays(TimedValue::rest(0)), _word(TimedValue::rest(0)),
      _motifs(_recipe.motifs.size(), TimedValue::rest(0)), _targets(_recipe, SceneState{}, false)
{
}

void RecipeTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = RecipeTargets(_recipe, inputs.state, inputs.showWord);
    const RecipeTargets &t = _targets;
    _glow = _glow.retarget(kEaseCurve, t.glow, 2.6, now);
    _land = _land.retarget(kEaseCurve, t.land, 2.6, now);
    _mist = _mist.retarget(kEaseCurve, t.mist, 3.0, now);
    _motes = _motes.retarget(kEaseCurve, t.motes, 2.0, now);
    _birds = _birds.retarget(kEaseCurve, t.birds, 2.0, now);
    _rays = _rays.retarget(kEaseCurve, t.rays, 2.4, now);
    _word = _word.retarget(kEaseCurve, t.word, 2.4, now);
    for (qsizetype i = 0; i < _motifs.size(); ++i) {
        const int beat = _recipe.motifs[i].beat;
        // Only motifs that share a beat are staggered, by their place among them.
        const auto earlier = std::count_if(_recipe.motifs.cbegin(), _recipe.motifs.cbegin() + i,
                                           [beat](const Motif &motif) { return motif.beat == beat; });
        _motifs[i] = _motifs[i].retarget(kGrowCurve, t.motifs[i], kMotifSeconds, now, kMotifStagger * double(earlier));
    }
    _landSettledAt = std::max(_land.endTime(), _glow.endTime());
    _cache.drop();
}

std::shared_ptr<const RecipeValues> RecipeTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        RecipeFields fields = _targets;
        fields.glow = _glow.at(now);
        fields.land = _land.at(now);
        fields.mist = _mist.at(now);
        fields.motes = _motes.at(now);
        fields.birds = _birds.at(now);
        fields.rays = _rays.at(now);
        fields.word = _word.at(now);
        for (qsizetype i = 0; i < _motifs.size(); ++i)
            fields.motifs[i] = _motifs[i].at(now);
        return fields;
    });
}

} // namespace lectorio
