#pragma once

// What stands on a recipe terrain's horizon: a city wall with towers, gates
// and twelve foundation stones, broken walls, a temple, the sea or a lake.
// It belongs to the land: present from the start, never greyed; only a dark
// mood changes its colours.

#include "features/living_scene/application/scene_recipe.h"

#include <QBrush>
#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace lectorio {

class RecipeShaders;
struct SceneFrame;

// The twelve foundation stones, in order; the heavenly city's gems are these.
[[nodiscard]] const std::array<quint32, 12> &foundationStoneColors();

// The city wall's four towers and three arched gates, in design units.
inline constexpr const char *kCityWallTowersPath =
    "M41,650 L41,604 L52,596 L63,604 L63,650 Z M137,650 L137,604 L148,596 L159,604 L159,650 Z "
    "M271,650 L271,604 L282,596 L293,604 L293,650 Z M367,650 L367,604 L378,596 L389,604 L389,650 Z";
inline constexpr const char *kCityWallGatesPath =
    "M89,650 L89,634 A11,11 0 0 1 111,634 L111,650 Z M198,650 L198,628 A17,17 0 0 1 232,628 L232,650 Z "
    "M319,650 L319,634 A11,11 0 0 1 341,634 L341,650 Z";

// One filled shape of a structure.
struct StructurePart final {
    QPainterPath path;
    QBrush brush;
};

// The parts in painting order; bands that cross the scene run from left to right.
[[nodiscard]] QList<StructurePart> terrainStructureParts(TerrainStructure structure, bool dark, double left,
                                                         double right);

// On a canvas already in design units; the span is one unit past the canvas's edges.
void paintTerrainStructure(QPainter &canvas, const RecipeShaders &shaders, const SceneFrame &frame);

} // namespace lectorio
