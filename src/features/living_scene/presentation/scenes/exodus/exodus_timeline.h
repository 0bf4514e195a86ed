#pragma once

// The parted sea's timed values, retargeted on each apply, and the values
// they give at one clock time.

#include "features/living_scene/application/timed_value.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_values.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

namespace lectorio {

class ExodusTimeline final {
public:
    ExodusTimeline();

    void apply(const SceneInputs &inputs, double now);
    [[nodiscard]] std::shared_ptr<const ExodusValues> valuesAt(double now);
    [[nodiscard]] double landSettledAt() const { return _landSettledAt; }
    [[nodiscard]] const ExodusTargets &targets() const { return _targets; }

private:
    TimedValue _wind, _parting, _ground, _crest, _pathGlow, _dawn, _word;
    ExodusTargets _targets;
    double _landSettledAt = kSceneLongAgo;
    ValuesCache<ExodusValues> _cache;
};

} // namespace lectorio
