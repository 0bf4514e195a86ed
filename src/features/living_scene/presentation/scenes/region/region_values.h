#pragma once

// The region scene's values: its resting targets for a scene state, and the
// values at one clock time that its painters read (the same fields).

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/presentation/scenes/scene.h"

namespace lectorio {

struct RegionFields {
    double glow = 0.16;
    bool glowFaded = false;
    double sun = 0.55;
    double sunOffset = 18; // positive is lower
    bool sunFaded = false;
    double farLand = 0;
    bool farFaded = false;
    double midLand = 0;
    bool midFaded = false;
    double nearLand = 0;
    bool nearFaded = false;
    double mist = 0.95;
    double motes = 0;
    double birds = 0;
    bool birdsFaded = false;
    double rays = 0;
    bool raysFaded = false;

    friend bool operator==(const RegionFields &, const RegionFields &) = default;
};

// A region scene has no chapter word.
using RegionValues = FieldValues<RegionFields>;

struct RegionTargets final : RegionFields {
    explicit RegionTargets(const SceneState &state);
    [[nodiscard]] std::shared_ptr<const RegionValues> toValues() const;
};

} // namespace lectorio
