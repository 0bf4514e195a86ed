#pragma once

// The gradients of the heavenly city, built once; the sky is rebuilt when the
// page colour behind the scene changes.

#include "features/living_scene/presentation/scenes/scene_gradients.h"

#include <optional>

namespace lectorio {

class RevelationShaders final {
public:
    RevelationShaders();

    // Rebuilds the sky only when the colour differs.
    void usePlain(quint32 color);
    [[nodiscard]] quint32 plain() const { return _plain; }
    [[nodiscard]] const LinearSpec &sky();

    const RadialSpec radiance;
    const LinearSpec shaft; // brightest at the bottom
    const LinearSpec wall;
    const LinearSpec ground;
    const LinearSpec water;
    const RadialSpec treeGlow; // in tree units

private:
    [[nodiscard]] LinearSpec _buildSky() const;

    quint32 _plain;
    std::optional<LinearSpec> _sky;
};

} // namespace lectorio
