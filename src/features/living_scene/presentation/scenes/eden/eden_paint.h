#pragma once

// The garden's painters, on a canvas already in design units: the sky with
// its warm glow, rays and sun; the ridges, plants, trees, river and flowers;
// the tree of life's pulsing glow; and the mist, glints, motes and birds.

#include "features/living_scene/presentation/scenes/eden/eden_values.h"
#include "features/living_scene/presentation/scenes/scene_dashes.h"

#include <array>

namespace lectorio {

class EdenScene;

// One set of glints sliding down the river's course.
struct GlintPattern final {
    DashPattern dashes;
    double dx = 0, dy = 0; // offset from the centre lines
};

[[nodiscard]] const std::array<GlintPattern, 2> &edenGlintPatterns();

void paintEdenBack(QPainter &canvas, EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
void paintEdenLandA(QPainter &canvas, EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
void paintEdenLifeGlow(QPainter &canvas, EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
void paintEdenLandB(QPainter &canvas, EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
void paintEdenFront(QPainter &canvas, EdenScene &scene, const EdenValues &values, const SceneFrame &frame);

// Both trees; below full opacity through one translucent layer.
void _paintTrees(QPainter &canvas, EdenScene &scene, const EdenValues &values);
void paintEdenRiverBody(QPainter &canvas, EdenScene &scene, const EdenValues &values);
void paintEdenGlints(QPainter &canvas, const SceneFrame &frame, const EdenValues &values, const FadedColors &palette);
// Stretches what follows down from the river's source by progress.
void _unroll(QPainter &canvas, double progress);

} // namespace lectorio
