#pragma once

// The storm's values: everything in the scene follows its strength.

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/presentation/scenes/scene.h"

namespace lectorio {

// 1 at beat 0; each beat reached takes a seventh off, a missed one a fourteenth.
[[nodiscard]] double stormIntensity(const SceneState &state);

class JonahValues final : public SceneValues {
public:
    JonahValues(double storm, double word) : storm(storm), word(word) {}
    [[nodiscard]] double wordProgress() const override { return word; }

    const double storm; // 0 calm to 1 full tempest
    const double word;
};

struct JonahTargets final {
    explicit JonahTargets(const SceneInputs &inputs);
    [[nodiscard]] std::shared_ptr<const JonahValues> toValues() const;

    double storm, word;
};

} // namespace lectorio
