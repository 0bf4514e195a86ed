/*
 * Turns scene inputs into values that change over time. Applying inputs sets new targets for the
 * eased fields and for each tree, then works out when the land layers come to rest. Asking for a
 * time starts from the resting targets and overwrites everything that is timed. Results are cached
 * until the next apply.
 */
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

// Each value takes the delay of the tree at the same index, so the list must be no longer than its
// group. The constructor ensures this by sizing both lists from the same table.
QList<TimedValue> grownTrees(QList<TimedValue> values, bool far, double target, double now)
{
    const std::vector<LifeTree> trees = treesOf(far);
    for (qsizetype i = 0; i < values.size(); ++i)
        values[i] = values[i].retarget(kGrowCurve, target, 1.5, now, trees[std::size_t(i)].delay);
    return values;
}

} // namespace

// The faded flags are not listed here, so they switch at once while the amounts ease.
RevelationTimeline::RevelationTimeline()
    : _eased({{&RevelationFields::light, 2.6},
              {&RevelationFields::shafts, 2.0},
              {&RevelationFields::river, 2.4, kUnrollCurve},
              {&RevelationFields::riverAlpha, 1.2},
              {&RevelationFields::fruit, 1.6},
              {&RevelationFields::leaves, 2.0},
              {&RevelationFields::stars, 2.0},
              {&RevelationFields::word, 2.4}}),
      _farTrees(_zeros(qsizetype(treesOf(true).size()))), _nearTrees(_zeros(qsizetype(treesOf(false).size()))),
      _targets(SceneState{}, false)
{
}

QList<TimedValue> RevelationTimeline::_zeros(qsizetype count)
{
    return QList<TimedValue>(count, TimedValue::rest(0));
}

void RevelationTimeline::apply(const SceneInputs &inputs, double now)
{
    // Kept for valuesAt, which takes the flags from it.
    _targets = RevelationTargets(inputs.state, inputs.showWord);
    const RevelationTargets &t = _targets;
    _eased.retarget(t.toFields(), now);
    _farTrees = grownTrees(_farTrees, true, t.farGrowth, now);
    _nearTrees = grownTrees(_nearTrees, false, t.nearGrowth, now);
    // Only what the land layers paint: the far trees and the light are repainted every frame.
    _landSettledAt =
        _eased.settledAt({&RevelationFields::river, &RevelationFields::riverAlpha, &RevelationFields::fruit});
    // Delayed trees can outlast the river and fruit, so the latest end counts.
    for (const TimedValue &tree : _nearTrees)
        _landSettledAt = std::max(_landSettledAt, tree.endTime());
    // Without this, asking again for the same time would return values from before the new
    // targets.
    _cache.drop();
}

std::shared_ptr<const RevelationValues> RevelationTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        // Gives every field a value first, including the flags, which nothing below writes.
        RevelationFields fields = _targets.toFields();
        _eased.write(fields, now);
        // The targets fill in two trees per group; the timeline's own count replaces that.
        fields.farTrees.resize(_farTrees.size());
        for (qsizetype i = 0; i < _farTrees.size(); ++i)
            fields.farTrees[i] = _farTrees[i].at(now);
        fields.nearTrees.resize(_nearTrees.size());
        for (qsizetype i = 0; i < _nearTrees.size(); ++i)
            fields.nearTrees[i] = _nearTrees[i].at(now);
        return fields;
    });
}

} // namespace lectorio
