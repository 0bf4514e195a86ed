#pragma once

// The lost garden's motifs: the flaming sword that turns every way, the pair
// hiding among the trees, and the serpent.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

namespace lectorio {

MotifPaint paintFlamingSword, paintHiding, paintSerpent;

// One bush of the hiding motif centred on (x, y); no transform of its own.
void _bush(const MotifBrush &brush, double x, double y, double r, double shade);

// The sword's swing in degrees, the heads' bob and the serpent's sway: 0 when still.
[[nodiscard]] double swordSwing(double time, bool moving);
[[nodiscard]] double hidingBob(double time, bool moving);
[[nodiscard]] double serpentSway(double time, bool moving);
// Whether the serpent's tongue shows: never when still.
[[nodiscard]] bool serpentTongueOut(double time, bool moving);
// How far below its centre a head's hair cap reaches.
[[nodiscard]] double hairCapDepth(bool longHair);

} // namespace lectorio
