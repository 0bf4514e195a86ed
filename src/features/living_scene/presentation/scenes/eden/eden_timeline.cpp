/*
 * Moves the garden from its present look to the one a scene state asks for. apply computes new
 * targets and retargets every timed value from the given clock time; valuesAt then samples them
 * all at one time and caches the result. Levels change gradually, but the faded flags are copied
 * from the targets and switch at once. The growth lists are sized from the sprout lists in the
 * constructor and keep that size.
 */
#include "features/living_scene/presentation/scenes/eden/eden_timeline.h"

#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr EasingCurve kSunLiftCurve = EasingCurve::cubic(0.22, 0.8, 0.3, 1.0);

QList<double> valuesOf(const QList<TimedValue> &values, double now)
{
    QList<double> out;
    out.reserve(values.size());
    for (const TimedValue &value : values)
        out.push_back(value.at(now));
    return out;
}

} // namespace

EdenTimeline::EdenTimeline()
    : _farPlants(_zeros(edenFarPlants().size())), _nearPlants(_zeros(edenNearPlants().size())),
      _flowers(_zeros(edenFlowers().size())), _targets(SceneState{}, false)
{
    // The six fields whose default is not zero are set to rest there, so the first apply starts
    // from the bare dawn scene and not from nothing.
    const EdenFields initial;
    _warmth = TimedValue::rest(initial.warmth);
    _sun = TimedValue::rest(initial.sun);
    _sunLift = TimedValue::rest(initial.sunLift);
    _mist = TimedValue::rest(initial.mist);
    _plants = TimedValue::rest(initial.plants);
    _trees = TimedValue::rest(initial.trees);
}

TimedValue EdenTimeline::_ease(const TimedValue &value, double target, double now, double seconds)
{
    return value.retarget(kEaseCurve, target, seconds, now);
}

// The duration is the same for all plants, trees and flowers; their delays alone spread the growth
// out.
TimedValue EdenTimeline::_grow(const TimedValue &value, double target, double now, double delay)
{
    return value.retarget(kGrowCurve, target, kGrowSeconds, now, delay);
}

QList<TimedValue> EdenTimeline::_zeros(qsizetype count)
{
    return QList<TimedValue>(count, TimedValue::rest(0));
}

void EdenTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = EdenTargets(inputs.state, inputs.showWord);
    const EdenTargets &t = _targets;
    _warmth = _ease(_warmth, t.warmth, now, 2.6);
    _sun = _ease(_sun, t.sun, now, 2.4);
    _sunLift = _sunLift.retarget(kSunLiftCurve, t.sunLift, 2.8, now);
    _green = _ease(_green, t.green, now, 2.6);
    _mist = _ease(_mist, t.mist, now, 3.0);
    _plants = _ease(_plants, t.plants, now, 1.6);
    _moteGold = _ease(_moteGold, t.moteGold, now, 2.0);
    // The length takes 2.4 and the opacity 1.2, so the river reaches its full opacity while it is
    // still unrolling.
    _river = _river.retarget(kUnrollCurve, t.river, 2.4, now);
    _riverAlpha = _ease(_riverAlpha, t.riverAlpha, now, 1.2);
    _trees = _ease(_trees, t.trees, now, 1.6);
    _treeOfLife = _grow(_treeOfLife, t.treeGrowth, now, edenTreeOfLife().delay());
    _treeOfKnowledge = _grow(_treeOfKnowledge, t.treeGrowth, now, edenTreeOfKnowledge().delay());
    _birds = _ease(_birds, t.birds, now, 2.0);
    _complete = _ease(_complete, t.complete, now, 2.4);
    _word = _ease(_word, t.word, now, 2.4);
    const auto growAll = [&](QList<TimedValue> &values, const QList<Sprout> &sprouts, double target) {
        // Indexes both lists together, which holds because each value list was sized from the same
        // sprout list.
        for (qsizetype i = 0; i < values.size(); ++i)
            values[i] = _grow(values[i], target, now, sprouts[i].delay());
    };
    growAll(_farPlants, edenFarPlants(), t.garden);
    growAll(_nearPlants, edenNearPlants(), t.garden);
    growAll(_flowers, edenFlowers(), t.bloom);

    // Only what the two land layers paint.
    double last = kSceneLongAgo;
    // Warmth, sun, sun lift, mist, mote gold, birds and word are left out, so their movement does
    // not push back the time at which the land counts as settled. A value newly used by a land
    // layer has to be added here.
    for (const TimedValue *value :
         {&_green, &_plants, &_river, &_riverAlpha, &_trees, &_treeOfLife, &_treeOfKnowledge, &_complete})
        last = std::max(last, value->endTime());
    for (const QList<TimedValue> *list : {&_farPlants, &_nearPlants, &_flowers})
        for (const TimedValue &value : *list)
            last = std::max(last, value.endTime());
    _landSettledAt = last;
    // Values cached before this call belong to the old targets, and a valuesAt for the same clock
    // time must not return them.
    _cache.drop();
}

std::shared_ptr<const EdenValues> EdenTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        const EdenTargets &t = _targets;
        // Filled by position, so the order has to follow EdenFields. Neighbours of one type, such
        // as the two trees or the far and near plants, could be swapped without a compile error.
        return EdenFields{_warmth.at(now),
                          t.warmthFaded,
                          _sun.at(now),
                          _sunLift.at(now),
                          t.sunFaded,
                          _green.at(now),
                          t.greenFaded,
                          _mist.at(now),
                          _plants.at(now),
                          t.plantsFaded,
                          valuesOf(_farPlants, now),
                          valuesOf(_nearPlants, now),
                          _moteGold.at(now),
                          _river.at(now),
                          _riverAlpha.at(now),
                          t.riverFaded,
                          _trees.at(now),
                          t.treesFaded,
                          _treeOfLife.at(now),
                          _treeOfKnowledge.at(now),
                          _birds.at(now),
                          t.birdsFaded,
                          _complete.at(now),
                          t.completeFaded,
                          valuesOf(_flowers, now),
                          _word.at(now)};
    });
}

} // namespace lectorio
