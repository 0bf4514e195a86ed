/*
 * Lists how each numeric region field eases towards the targets that RegionTargets derives from
 * the scene state. The faded flags are left out, being booleans with nothing in between.
 */
#include "features/living_scene/presentation/scenes/region/region_timeline.h"

namespace lectorio {

namespace {

// Fast at first, then a long settling: about a third of the way through, the sun has already
// covered some 80% of its climb.
constexpr EasingCurve kSunRiseCurve = EasingCurve::cubic(0.22, 0.8, 0.3, 1.0);

} // namespace

RegionTimeline::RegionTimeline()
    : EasedFieldsTimeline([](const SceneInputs &inputs) { return RegionTargets(inputs.state); },
                          {{&RegionFields::glow, 2.6},
                           {&RegionFields::sun, 2.4},
                           {&RegionFields::sunOffset, 2.8, kSunRiseCurve},
                           {&RegionFields::farLand, 2.6},
                           {&RegionFields::midLand, 2.6},
                           {&RegionFields::nearLand, 2.6},
                           {&RegionFields::mist, 3.0},
                           {&RegionFields::motes, 2.0},
                           {&RegionFields::birds, 2.0},
                           {&RegionFields::rays, 2.4}},
                          {&RegionFields::farLand, &RegionFields::midLand, &RegionFields::nearLand})
{
}

} // namespace lectorio
