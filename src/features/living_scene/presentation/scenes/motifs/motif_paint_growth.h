#pragma once

// Growing things: the garden's sprouts and flowers, a cluster of grapes, a
// vine on its trellis and a field of wheat that grows up and sways.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

namespace lectorio {

MotifPaint paintGrowth, paintGrapes, paintVine, paintWheat;

// The sprouts' growth: the value up to 1.12.
[[nodiscard]] double sproutGrowth(double value);
[[nodiscard]] int wheatStalkCount(int n);

// Stalk i of a field: its base, full height and sway (0 when still).
struct WheatStalk final {
    double x, y, height, sway;
};
[[nodiscard]] WheatStalk wheatStalk(int stalk, int count, double x, double y, double s, double value, double time,
                                    bool moving);

} // namespace lectorio
