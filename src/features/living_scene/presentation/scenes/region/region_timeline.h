#pragma once

// The region scene's timed values, retargeted on each apply, and the values
// they give at one clock time (kept for that exact time).

#include "features/living_scene/application/eased_fields.h"
#include "features/living_scene/presentation/scenes/region/region_values.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

namespace lectorio {

class RegionTimeline final {
public:
    RegionTimeline();

    void apply(const SceneInputs &inputs, double now);
    [[nodiscard]] std::shared_ptr<const RegionValues> valuesAt(double now);
    [[nodiscard]] double landSettledAt() const { return _landSettledAt; }
    [[nodiscard]] const RegionTargets &targets() const { return _targets; }

private:
    EasedFields<RegionFields> _eased;
    RegionTargets _targets;
    double _landSettledAt = kSceneLongAgo;
    ValuesCache<RegionValues> _cache;
};

} // namespace lectorio
