#pragma once

// The pasture's hills and gradients, built once; the sky is rebuilt when the
// page colour behind the scene changes.

#include "features/living_scene/presentation/scenes/landscape_ridges.h"
#include "features/living_scene/presentation/scenes/scene_gradients.h"

#include <optional>

namespace lectorio {

class PsalmShaders final {
public:
    PsalmShaders();

    // Rebuilds the sky only when the colour differs.
    void usePlain(quint32 color);
    [[nodiscard]] quint32 plain() const { return _plain; }
    [[nodiscard]] const LinearSpec &sky();

    const Ridge far, mid, near; // dry at 45 % saturation, wet in their own colours
    const LinearSpec farDry, farWet, midDry, midWet, nearDry, nearWet;
    const RadialSpec sunGlow;
    const RadialSpec sunDisc;
    const LinearSpec rays;
    const RadialSpec haze;
    const LinearSpec pond;
    const RadialSpec windowGlow;

private:
    [[nodiscard]] LinearSpec _buildSky() const;

    quint32 _plain;
    std::optional<LinearSpec> _sky;
};

} // namespace lectorio
