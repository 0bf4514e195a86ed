#pragma once

// The gradients of one region palette, built once; the sky and the warm glow
// are rebuilt when the page colour behind the scene changes.

#include "features/living_scene/application/region_palette.h"
#include "features/living_scene/presentation/scenes/landscape_ridges.h"
#include "features/living_scene/presentation/scenes/scene_gradients.h"

#include <array>
#include <optional>

namespace lectorio {

class RegionShaders final {
public:
    explicit RegionShaders(const RegionPalette &palette);

    // Rebuilds the sky and the warm glow only when the colour differs.
    void usePlain(quint32 color);

    [[nodiscard]] quint32 plain() const { return _plain; }
    [[nodiscard]] const LinearSpec &sky();
    [[nodiscard]] const RadialSpec &warm();

    const RegionPalette palette;
    const Ridge far, mid, near;
    const LinearSpec farDry, farWet, midDry, midWet, nearDry, nearWet;
    const RadialSpec halo;
    const RadialSpec disc;
    const LinearSpec rays;
    const LinearSpec haze;
    const std::array<RadialSpec, 4> mist;

private:
    [[nodiscard]] LinearSpec buildSky() const;
    [[nodiscard]] RadialSpec buildWarm() const;

    quint32 _plain = kScenePaperColor;
    std::optional<LinearSpec> _sky;
    std::optional<RadialSpec> _warm;
};

} // namespace lectorio
