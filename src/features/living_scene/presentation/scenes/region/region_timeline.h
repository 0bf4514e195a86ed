#pragma once

// The region scene's timed values, retargeted on each apply, and the values
// they give at one clock time (kept for that exact time).

#include "features/living_scene/presentation/scenes/eased_fields_timeline.h"
#include "features/living_scene/presentation/scenes/region/region_values.h"

namespace lectorio {

class RegionTimeline final : public EasedFieldsTimeline<RegionFields, RegionTargets> {
public:
    RegionTimeline();
};

} // namespace lectorio
