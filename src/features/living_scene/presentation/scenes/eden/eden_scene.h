#pragma once

// The garden of the second chapter of Genesis: bare ground under a low mist
// at dawn, watered and planted answer by answer, with a river parting four
// ways, the two trees in the midst, birds, and at the last beat rays and
// flowers.

#include "features/living_scene/presentation/scenes/eden/eden_shaders.h"
#include "features/living_scene/presentation/scenes/eden/eden_timeline.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <optional>

namespace lectorio {

class EdenScene final : public TimelineScene<EdenTimeline> {
public:
    EdenScene();

    [[nodiscard]] std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const override;

    void paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame) override;

    [[nodiscard]] EdenShaders &shaders();
    // Missed beats are drawn through it.
    [[nodiscard]] const FadedColors &faded() const { return _faded; }

private:
    FadedColors _faded;
    std::optional<EdenShaders> _shaders;
};

} // namespace lectorio
