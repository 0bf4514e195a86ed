#pragma once

// The weather's motifs: embers, wind, locusts, manna, rain and hail. Fields
// of particles over the whole scene, each a pure function of its index and
// the time; nothing is drawn while motion is off.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

namespace lectorio {

// paintRainMotif paints rain, or hail, by the motif's kind.
MotifPaint paintEmbers, paintWindMotif, paintLocusts, paintManna, paintRainMotif;

// A manna flake's fade in and out over its fall, u in 0..1.
[[nodiscard]] double mannaEnvelope(double u);
// The rain's strength for a scale: heavier with it between 0.2 and 1.
[[nodiscard]] double rainMotifStrength(double alpha, double scale);

} // namespace lectorio
