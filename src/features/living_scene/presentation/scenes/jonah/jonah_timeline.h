#pragma once

// The storm's two timed values, retargeted on each apply.

#include "features/living_scene/application/timed_value.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_values.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

namespace lectorio {

class JonahTimeline final {
public:
    void apply(const SceneInputs &inputs, double now);
    [[nodiscard]] std::shared_ptr<const JonahValues> valuesAt(double now);
    // Nothing is painted in the land layers.
    [[nodiscard]] double landSettledAt() const { return kSceneLongAgo; }
    [[nodiscard]] const TimedValue &storm() const { return _storm; }

private:
    TimedValue _storm = TimedValue::rest(1);
    TimedValue _word = TimedValue::rest(0);
    ValuesCache<JonahValues> _cache;
};

} // namespace lectorio
