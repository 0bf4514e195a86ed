#pragma once

// The river of the water of life: a golden city wall in soft light; answer by
// answer the river unrolls from the great gate, the trees of life grow on
// either side and bear twelve fruits, leaves drift down, the light grows
// until no sun is needed, and the morning star sparkles.

#include "features/living_scene/presentation/scenes/revelation/revelation_shaders.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_timeline.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

namespace lectorio {

class RevelationScene final : public TimelineScene<RevelationTimeline> {
public:
    RevelationScene();

    [[nodiscard]] std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const override;

    void paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame) override;

    [[nodiscard]] RevelationShaders &shaders() { return _shaders; }
    [[nodiscard]] const FadedColors &faded() const { return _faded; }

private:
    FadedColors _faded;
    RevelationShaders _shaders;
};

} // namespace lectorio
