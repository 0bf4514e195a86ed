#pragma once

// Built and laid-out things of the recipe scenes: a city climbing in three
// steps, the tomb with its stone rolled aside (lit when open), one cross or
// three, a row of columns under a lintel, the ladder reaching to heaven and
// the river of life unrolling from its source.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

namespace lectorio {

MotifPaint paintCity, paintTomb, paintCross, paintColumns, paintLadder, paintRiverMotif;

[[nodiscard]] int cityBuildingCount(int n);
[[nodiscard]] int columnCount(int n);
// A window's strength: lit windows breathe only in a moving dark scene.
[[nodiscard]] double cityWindowStrength(int building, double time, bool dark, bool moving);

} // namespace lectorio
