#pragma once

// The parted sea's gradients, built once with the scene.

#include "features/living_scene/presentation/scenes/scene_gradients.h"

namespace lectorio {

struct ExodusShaders final {
    ExodusShaders();

    const LinearSpec sky;
    const RadialSpec horizonGlow;
    const RadialSpec dawnGlow;
    const LinearSpec sea;
    const LinearSpec wallSheen; // strongest at the path's side of the left wall
    const LinearSpec sand;
    const LinearSpec pathLight;
};

} // namespace lectorio
