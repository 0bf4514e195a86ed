#pragma once

// The parted sea's painters, on a canvas already in design units: the night
// sky, the sea bed and dry path, the two walls of water, and what lies on
// the walls and the path. The scene is symmetric about x 215: the left side
// is drawn, the right is its mirror image.

#include "features/living_scene/presentation/scenes/exodus/exodus_shaders.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_values.h"

#include <QList>
#include <QPointF>

#include <array>
#include <functional>

namespace lectorio {

inline constexpr double kExodusHorizon = 612;
// At or below it the sea lies flat: no walls or what sits on them.
inline constexpr double kExodusMinParting = 0.005;

// One wind streak across the sky; the wind motif blows the same seven.
struct Gust final {
    double y, length, period, delay;
};
inline constexpr std::array<Gust, 7> kGusts{{{300, 120, 4.6, 0},
                                             {392, 90, 5.4, -1.7},
                                             {520, 140, 3.6, -3.4},
                                             {604, 100, 4.2, -1.1},
                                             {700, 130, 3.4, -2.8},
                                             {782, 110, 4.8, -0.5},
                                             {866, 150, 3.9, -2.2}}};

// Where a gust's streak begins at that time: from beyond the right edge (480)
// to past the left (-200) once per period.
[[nodiscard]] double gustLeftEdge(const Gust &gust, double time);

// The left wall's top edge: 61 points falling toward the path in five scallops.
[[nodiscard]] const QList<QPointF> &exodusCrestLine();
// The crest line as path text, and the left wall it closes down to the horizon.
[[nodiscard]] const QString &exodusCrestPath();
[[nodiscard]] const QString &exodusLeftWallPath();

void paintExodusBack(QPainter &canvas, const ExodusShaders &shaders, const ExodusValues &values,
                     const SceneFrame &frame);
void paintExodusLand(QPainter &canvas, const ExodusShaders &shaders, const ExodusValues &values,
                     const SceneFrame &frame);
// Beyond the design area each wall continues at its outer height, as the ridges do.
void paintExodusWalls(QPainter &canvas, const ExodusShaders &shaders, const ExodusValues &values,
                      const SceneFrame &frame);
void paintExodusFront(QPainter &canvas, const ExodusValues &values, const SceneFrame &frame);

// Squashes what follows toward the horizon by parting, so it rises out of it.
void climbWalls(QPainter &canvas, double parting);
// Paints the left side, then the same mirrored about x 215.
void mirrorWalls(QPainter &canvas, const std::function<void()> &paint);

} // namespace lectorio
