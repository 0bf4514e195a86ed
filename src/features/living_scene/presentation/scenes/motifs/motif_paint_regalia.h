#pragma once

// Things of worship and office: the harp with trembling strings, the
// potter's wheel, the throne over the sea of glass, and an open scroll.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

namespace lectorio {

MotifPaint paintHarp, paintPotter, paintThrone, paintScroll;

// The quiver of string i's top end: 0 when still.
[[nodiscard]] double harpStringQuiver(int string, double time, bool moving);
// The potter's spin angle (0 when still) and the clay's height factor (1 when still).
[[nodiscard]] double potterSpin(double time, bool moving);
[[nodiscard]] double potterClayHeight(double time, bool moving);
// The throne's lamps and glow: 1 when still.
[[nodiscard]] double throneLampPulse(double time, bool moving);

} // namespace lectorio
