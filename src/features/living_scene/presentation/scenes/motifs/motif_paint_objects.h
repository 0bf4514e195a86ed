#pragma once

// Objects of the recipe scenes: the great fish with its spout, two lions
// (before their den for variant 1) and a well with its rope and bucket.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

namespace lectorio {

MotifPaint paintGreatFish, paintLions, paintWell;

// How far the fish bobs below its anchor: 3 when still.
[[nodiscard]] double fishBob(double time, bool moving);
// Where droplet i of the spout stands between its low and high point: 0.5 when still.
[[nodiscard]] double fishDropletRise(int droplet, double time, bool moving);
// The swing of a lion's tail tip and of the well's rope: 0 when still.
[[nodiscard]] double lionTailSwing(double offset, double time, bool moving);
[[nodiscard]] double wellRopeSway(double time, bool moving);

} // namespace lectorio
