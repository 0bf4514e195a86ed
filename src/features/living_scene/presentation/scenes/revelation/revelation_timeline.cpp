#include "features/living_scene/presentation/scenes/revelation/revelation_timeline.h"

#include "features/living_scene/presentation/scenes/revelation/revelation_life.h"

#include <algorithm>
#include <vector>

namespace lectorio {

namespace {

// The trees of one group, in table order.
std::vector<LifeTree> treesOf(bool far)
{
    std::vector<LifeTree> group;
    for (const LifeTree &tree : revelationTrees())
        if (tree.far == far)
            group.push_back(tree);
    return group;
}

QList<TimedValue> grownTrees(QList<TimedValue> values, bool far, double target, double now)
{
    const std::vector<LifeTree> trees = treesOf(far);
    for (qsizetype i = 0; i < values.size(); ++i)
        values[i] = values[i].retarget(kGrowCurve, target, 1.5, now, trees[std::size_t(i)].delay);
    return values;
}

} // namespace

RevelationTimeline::RevelationTimeline()
    : _light(TimedValue::rest(0.35)), _farTrees(_zeros(qsizetype(treesOf(true).size()))),
      _nearTrees(_zeros(qsizetype(treesOf(false).size()))), _targets(SceneState{}, false)
{
}

QList<TimedValue> RevelationTimeline::_zeros(qsizetype count)
{
    return QList<TimedValue>(count, TimedValue::rest(0));
}

void RevelationTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = RevelationTargets(inputs.state, inputs.showWord);
    const RevelationTargets &t = _targets;
    _light = _light.retarget(kEaseCurve, t.light, 2.6, now);
    _shafts = _shafts.retarget(kEaseCurve, t.shafts, 2.0, now);
    _river = _river.retarget(kUnrollCurve, t.river, 2.4, now);
    _riverAlpha = _riverAlpha.retarget(kEaseCurve, t.riverAlpha, 1.2, now);
    _farTrees = grownTrees(_farTrees, true, t.farGrowth, now);
    _nearTrees = grownTrees(_nearTrees, false, t.nearGrowth, now);
    _fruit = _fruit.retarget(kEaseCurve, t.fruit, 1.6, now);
    _leaves = _leaves.retarget(kEaseCurve, t.leaves, 2.0, now);
    _stars = _stars.retarget(kEaseCurve, t.stars, 2.0, now);
    _word = _word.retarget(kEaseCurve, t.word, 2.4, now);
    // Only what the land layers paint: the far trees and the light are repainted every frame.
    _landSettledAt = std::max({kSceneLongAgo, _river.endTime(), _riverAlpha.endTime(), _fruit.endTime()});
    for (const TimedValue &tree : _nearTrees)
        _landSettledAt = std::max(_landSettledAt, tree.endTime());
    _cache.drop();
}

std::shared_ptr<const RevelationValues> RevelationTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        RevelationFields fields = _targets.toFields();
        fields.light = _light.at(now);
        fields.shafts = _shafts.at(now);
        fields.river = _river.at(now);
        fields.riverAlpha = _riverAlpha.at(now);
        fields.farTrees.resize(_farTrees.size());
        for (qsizetype i = 0; i < _farTrees.size(); ++i)
            fields.farTrees[i] = _farTrees[i].at(now);
        fields.nearTrees.resize(_nearTrees.size());
        for (qsizetype i = 0; i < _nearTrees.size(); ++i)
            fields.nearTrees[i] = _nearTrees[i].at(now);
        fields.fruit = _fruit.at(now);
        fields.leaves = _leaves.at(now);
        fields.stars = _stars.at(now);
        fields.word = _word.at(now);
        return fields;
    });
}

} // namespace lectorio
