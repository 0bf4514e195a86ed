#pragma once

// The parted sea's timed values, retargeted on each apply, and the values
// they give at one clock time.

#include "features/living_scene/application/eased_fields.h"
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
    EasedFields<ExodusFields> _eased;
    ExodusTargets _targets;
    double _landSettledAt = kSceneLongAgo;
    ValuesCache<ExodusValues> _cache;
};

} // namespace lectorio
