#pragma once

// The parted sea of the fourteenth chapter of Exodus: a night sea under
// stars, an east wind, two walls of water climbing on either side of a path
// of dry ground, and at the last beat the glow of the morning watch.

#include "features/living_scene/presentation/scenes/exodus/exodus_shaders.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_timeline.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

namespace lectorio {

class ExodusScene final : public TimelineScene<ExodusTimeline> {
public:
    ExodusScene() = default;

    [[nodiscard]] std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const override;

    // The sea has no glow layer.
    void paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame) override;

    [[nodiscard]] const ExodusShaders &shaders() const { return _shaders; }

private:
    ExodusShaders _shaders;
};

} // namespace lectorio
