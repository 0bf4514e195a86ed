#pragma once

// The light's motifs: the mountain with its summit clouds (and with v 1 its
// bolt), the glory with its wash and shafts, and the lightning, which shares
// the storm's bolt and double flash; v shifts the lightning's flash by 3 s.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

namespace lectorio {

MotifPaint paintMountain, paintGlory, paintLightning;

} // namespace lectorio
