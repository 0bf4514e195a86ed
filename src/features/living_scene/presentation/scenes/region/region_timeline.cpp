#include "features/living_scene/presentation/scenes/region/region_timeline.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr EasingCurve kSunRiseCurve = EasingCurve::cubic(0.22, 0.8, 0.3, 1.0);

} // namespace

RegionTimeline::RegionTimeline() : _targets(SceneState{})
{
    const RegionFields initial;
    _glow = TimedValue::rest(initial.glow);
    _sun = TimedValue::rest(initial.sun);
    _sunOffset = TimedValue::rest(initial.sunOffset);
    _farLand = TimedValue::rest(initial.farLand);
    _midLand = TimedValue::rest(initial.midLand);
    _nearLand = TimedValue::rest(initial.nearLand);
    _mist = TimedValue::rest(initial.mist);
    _motes = TimedValue::rest(initial.motes);
    _birds = TimedValue::rest(initial.birds);
    _rays = TimedValue::rest(initial.rays);
}

void RegionTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = RegionTargets(inputs.state);
    const RegionTargets &t = _targets;
    _glow = _glow.retarget(kEaseCurve, t.glow, 2.6, now);
    _sun = _sun.retarget(kEaseCurve, t.sun, 2.4, now);
    _sunOffset = _sunOffset.retarget(kSunRiseCurve, t.sunOffset, 2.8, now);
    _farLand = _farLand.retarget(kEaseCurve, t.farLand, 2.6, now);
    _midLand = _midLand.retarget(kEaseCurve, t.midLand, 2.6, now);
    _nearLand = _nearLand.retarget(kEaseCurve, t.nearLand, 2.6, now);
    _mist = _mist.retarget(kEaseCurve, t.mist, 3.0, now);
    _motes = _motes.retarget(kEaseCurve, t.motes, 2.0, now);
    _birds = _birds.retarget(kEaseCurve, t.birds, 2.0, now);
    _rays = _rays.retarget(kEaseCurve, t.rays, 2.4, now);
    _landSettledAt = std::max({kSceneLongAgo, _farLand.endTime(), _midLand.endTime(), _nearLand.endTime()});
    _cache.drop();
}

std::shared_ptr<const RegionValues> RegionTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        RegionFields fields = _targets;
        fields.glow = _glow.at(now);
        fields.sun = _sun.at(now);
        fields.sunOffset = _sunOffset.at(now);
        fields.farLand = _farLand.at(now);
        fields.midLand = _midLand.at(now);
        fields.nearLand = _nearLand.at(now);
        fields.mist = _mist.at(now);
        fields.motes = _motes.at(now);
        fields.birds = _birds.at(now);
        fields.rays = _rays.at(now);
        return fields;
    });
}

} // namespace lectorio
