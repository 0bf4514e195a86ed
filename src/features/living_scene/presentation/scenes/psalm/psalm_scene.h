#pragma once

// The pasture of Psalm 23: a dry evening pasture that greens, still waters,
// a flock led in, a path winding toward the horizon, the valley haze
// thinning, warm motes, and at the last beat the lit house on the far hill.

#include "features/living_scene/presentation/scenes/psalm/psalm_shaders.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_timeline.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

namespace lectorio {

class PsalmScene final : public TimelineScene<PsalmTimeline> {
public:
    PsalmScene();

    [[nodiscard]] std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const override;

    void paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame) override;

    [[nodiscard]] PsalmShaders &shaders() { return _shaders; }
    [[nodiscard]] const FadedColors &faded() const { return _faded; }

private:
    FadedColors _faded;
    PsalmShaders _shaders;
};

} // namespace lectorio
