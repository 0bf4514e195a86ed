#pragma once

// The gradients of one recipe scene, from its mood and terrain palettes:
// ridges shaded down for a dark mood, the sky and warm glow rebuilt when the
// page colour behind the scene changes, the sun's gradients made on first use.

#include "features/living_scene/application/recipes/recipe_palettes.h"
#include "features/living_scene/presentation/scenes/landscape_ridges.h"
#include "features/living_scene/presentation/scenes/scene_gradients.h"

#include <array>
#include <optional>

namespace lectorio {

// A dark mood's land: 70 % saturation, then every channel × 0.58 (blue lifted by 0.0126), opaque.
[[nodiscard]] quint32 darkShade(quint32 color);

class RecipeShaders final {
public:
    RecipeShaders(const MoodPalette &mood, const TerrainPalette &terrain);

    // Rebuilds the sky and the warm glow only when the colour differs.
    void usePlain(quint32 color);

    [[nodiscard]] bool isDark() const { return mood.isDark(); }
    [[nodiscard]] quint32 plain() const { return _plain; }
    [[nodiscard]] const LinearSpec &sky() const { return *_sky; }
    [[nodiscard]] const RadialSpec &warm() const { return *_warm; }
    [[nodiscard]] const RadialSpec &halo();
    [[nodiscard]] const RadialSpec &disc();
    [[nodiscard]] const LinearSpec &haze();
    [[nodiscard]] const std::array<RadialSpec, 4> &mist();

    const MoodPalette mood;
    const TerrainPalette terrain;
    const Ridge far, mid, near;
    const LinearSpec farDry, farWet, midDry, midWet, nearDry, nearWet;
    const LinearSpec rays;
    const LinearSpec nightBand;

private:
    [[nodiscard]] LinearSpec buildSky() const;
    [[nodiscard]] RadialSpec buildWarm() const;

    quint32 _plain;
    std::optional<LinearSpec> _sky;
    std::optional<RadialSpec> _warm;
    std::optional<RadialSpec> _halo;
    std::optional<RadialSpec> _disc;
    std::optional<LinearSpec> _haze;
    std::optional<std::array<RadialSpec, 4>> _mist;
};

} // namespace lectorio
