#pragma once

// The lit motifs of worship and guidance: the altar with its fire and smoke,
// the seven-branched lampstand, an oil lamp and the pillar of cloud (of fire
// for variant 1).

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

namespace lectorio {

MotifPaint paintAltar, paintLampstand, paintLamp, paintCloudPillar;

// Puff i of the pillar from the bottom up: its sway (0 when still), height and radius.
struct PillarPuff final {
    double x, y, radius;
};
[[nodiscard]] PillarPuff pillarPuff(int puff, double time, bool moving);

} // namespace lectorio
