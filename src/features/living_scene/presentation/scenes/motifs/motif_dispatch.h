#pragma once

// Where each motif of a recipe is painted and by which painter: the kind
// decides the layer (sky, weather) before the height does (near from y 775,
// else ground), and a missed light-giving motif keeps half its saturation.

#include "features/living_scene/application/scene_recipe.h"
#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_values.h"

#include <QPainter>

#include <array>

namespace lectorio {

class RecipeScene;
struct MotifBrush;
struct SceneFrame;

using MotifPainter = MotifPaint *;
// One entry per MotifKind, in its order; empty for a kind not drawn yet.
using MotifPainters = std::array<MotifPainter, kMotifKindCount>;

[[nodiscard]] const MotifPainters &motifPainters();

[[nodiscard]] MotifLayer layerOf(const Motif &motif);
// Fire, lamps, altars, stars, lightning and the glory give light.
[[nodiscard]] bool givesLight(MotifKind kind);

void paintMotif(const MotifBrush &brush, const MotifPainters &painters = motifPainters());
// The visible motifs of that layer in the recipe's order, later ones over earlier ones.
void paintMotifs(QPainter &canvas, const RecipeScene &scene, const RecipeValues &values, const SceneFrame &frame,
                 MotifLayer layer, const MotifPainters &painters = motifPainters());

} // namespace lectorio
