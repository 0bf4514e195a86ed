#pragma once

// The living things by the river of life, drawn on a canvas already in design
// units: the trees of life with their glows and twelve fruits, the glints
// flowing down the river, the leaves drifting from the near trees and the
// sparkles of the morning star. The river motif draws its glints with the
// same painter.

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_dashes.h"
#include "features/living_scene/presentation/scenes/scene_gradients.h"

#include <QPainter>

#include <array>

namespace lectorio {

struct SceneFrame;

struct LifeTree final {
    double x, y;  // the foot of the trunk
    double scale; // tree units to design units
    bool far;     // either side of the river's upper course
    double delay; // after its beat, before it grows in
};

[[nodiscard]] const std::array<LifeTree, 4> &revelationTrees();

struct Glint final {
    QString outline;
    DashPattern pattern;
};
[[nodiscard]] const std::array<Glint, 3> &revelationGlints();

struct LeafFall final {
    double dx, dy, angle, alpha;
};
// A leaf's drift at that fraction of its cycle.
[[nodiscard]] LeafFall leafFall(double p);

// Later drawing is in tree units: the foot of the trunk at the origin, up negative.
void _enterTree(QPainter &canvas, const LifeTree &tree, double growth);
void paintLifeTree(QPainter &canvas, const LifeTree &tree, const FadedColors *treeFaded, const FadedColors *fruitFaded,
                   double growth, double fruit);
void paintTreeGlow(QPainter &canvas, const SceneFrame &frame, const RadialSpec &glow, const LifeTree &tree,
                   const FadedColors *faded, double growth);
void paintRiverGlints(QPainter &canvas, const SceneFrame &frame, double strength);
void paintLeaves(QPainter &canvas, const SceneFrame &frame, const FadedColors *faded, double strength);
// The morning star's sparkles, not the night sky's star field.
void paintStars(QPainter &canvas, const SceneFrame &frame, const FadedColors *faded, double strength);

} // namespace lectorio
