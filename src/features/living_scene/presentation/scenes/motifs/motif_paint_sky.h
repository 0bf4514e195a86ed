#pragma once

// The sky's motifs: the moon (full or a crescent), the star field, one bright
// star and the rainbow. They keep their size and fade in, except the bright
// star's body, which grows.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

#include <QPointF>

namespace lectorio {

MotifPaint paintMoonMotif, paintStarsMotif, paintBrightStar, paintRainbow;

// The moon's and the bright star's breath: 1 when still.
[[nodiscard]] double moonBreath(double time, bool moving);
[[nodiscard]] double brightStarBreath(double time, bool moving);
// A rainbow band: its radius, and the sweep of its arc in degrees as it unrolls.
[[nodiscard]] double rainbowBandRadius(int band, double scale);
[[nodiscard]] double rainbowSweepDegrees(double alpha);
[[nodiscard]] double rainbowOpacity(bool dark, double alpha);

} // namespace lectorio
