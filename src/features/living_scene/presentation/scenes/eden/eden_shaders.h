#pragma once

// The garden's gradients, built once; the sky and the warm glow are rebuilt
// when the page colour behind the scene changes.

#include "features/living_scene/presentation/scenes/landscape_ridges.h"
#include "features/living_scene/presentation/scenes/scene_gradients.h"

#include <array>
#include <optional>

namespace lectorio {

class EdenShaders final {
public:
    EdenShaders();

    // Rebuilds the sky and the warm glow only when the colour differs.
    void usePlain(quint32 color);

    [[nodiscard]] quint32 plain() const { return _plain; }
    [[nodiscard]] const LinearSpec &sky();
    [[nodiscard]] const RadialSpec &warm();
    // How many times the sky and warm glow were built.
    [[nodiscard]] int builds() const { return _builds; }

    const RadialSpec sunHalo;
    const RadialSpec sunDisc;
    const LinearSpec rays;
    const LinearSpec haze;
    const std::array<RadialSpec, 4> mist;
    const RadialSpec lifeGlow;
    const LinearSpec river;
    const LinearSpec farDry, farWet, midDry, midWet, nearDry, nearWet;

private:
    [[nodiscard]] LinearSpec _buildSky() const;
    [[nodiscard]] RadialSpec _buildWarm() const;

    quint32 _plain;
    std::optional<LinearSpec> _sky;
    std::optional<RadialSpec> _warm;
    int _builds = 0;
};

} // namespace lectorio
