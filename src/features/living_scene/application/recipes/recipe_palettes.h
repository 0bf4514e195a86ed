#pragma once

// The colours of a recipe scene: one palette per sky mood (sky, sun, glow,
// haze, and the page colour behind a dark mood) and one per terrain (the full
// colours of the three ridges and the structure on its horizon).

#include "features/living_scene/application/scene_recipe.h"

#include <QList>

#include <optional>

namespace lectorio {

struct MoodPalette final {
    QList<quint32> sky; // the three middle sky bands, top to bottom
    quint32 horizon = 0;
    quint32 warmInner = 0;
    quint32 warmOuter = 0;
    quint32 haze = 0;
    double sunX = 215;
    bool withDisc = true;
    double haloRadius = 118;
    double warmRadius = 330;
    std::optional<quint32> background; // dark moods only

    [[nodiscard]] bool isDark() const { return background.has_value(); }

    friend bool operator==(const MoodPalette &, const MoodPalette &) = default;
};

struct TerrainPalette final {
    QList<quint32> far; // full colours of each ridge, top to bottom
    QList<quint32> mid;
    QList<quint32> near;
    TerrainStructure structure = TerrainStructure::none;

    friend bool operator==(const TerrainPalette &, const TerrainPalette &) = default;
};

[[nodiscard]] const MoodPalette &moodPalette(SkyMood mood);
[[nodiscard]] const TerrainPalette &terrainPalette(Terrain terrain);

} // namespace lectorio
