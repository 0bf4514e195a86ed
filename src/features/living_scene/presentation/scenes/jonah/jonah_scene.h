#pragma once

// The storm of Jonah 1: a ship riding a storm at night, which calms a little
// with every answer until the moon and stars show through.

#include "features/living_scene/presentation/scenes/jonah/jonah_shaders.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_timeline.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

namespace lectorio {

class JonahScene final : public TimelineScene<JonahTimeline> {
public:
    [[nodiscard]] std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const override;

    // The sea and the ship move every frame, so they are the glow layer; there is no land.
    void paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame) override;

    [[nodiscard]] const JonahShaders &shaders() const { return _shaders; }

private:
    JonahShaders _shaders;
};

} // namespace lectorio
