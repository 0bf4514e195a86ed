#include "features/living_scene/presentation/scenes/region/region_timeline.h"

namespace lectorio {

namespace {

constexpr EasingCurve kSunRiseCurve = EasingCurve::cubic(0.22, 0.8, 0.3, 1.0);

} // namespace

RegionTimeline::RegionTimeline()
    : _eased({{&RegionFields::glow, 2.6},
              {&RegionFields::sun, 2.4},
              {&RegionFields::sunOffset, 2.8, kSunRiseCurve},
              {&RegionFields::farLand, 2.6},
              {&RegionFields::midLand, 2.6},
              {&RegionFields::nearLand, 2.6},
              {&RegionFields::mist, 3.0},
              {&RegionFields::motes, 2.0},
              {&RegionFields::birds, 2.0},
              {&RegionFields::rays, 2.4}}),
      _targets(SceneState{})
{
}

void RegionTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = RegionTargets(inputs.state);
    _eased.retarget(_targets, now);
    _landSettledAt = _eased.settledAt({&RegionFields::farLand, &RegionFields::midLand, &RegionFields::nearLand});
    _cache.drop();
}

std::shared_ptr<const RegionValues> RegionTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        RegionFields fields = _targets;
        _eased.write(fields, now);
        return fields;
    });
}

} // namespace lectorio
