#pragma once

// The motifs of living things: birds, a dove with its leaf and three ravens
// crossing the sky; a flock drawn with the pasture's sheep; rows of palms and
// of broad-leaved trees in five colourings.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

#include <QtGlobal>

namespace lectorio {

MotifPaint paintBirdsMotif, paintFlockMotif, paintPalm, paintTreeMotif;

// How many birds a birds, dove or ravens motif draws.
[[nodiscard]] int birdCount(const MotifBrush &brush);

struct TreeLook final {
    quint32 foliage, highlight;
    double height; // of trunk and crown alike
};
// The colouring and height of a tree variant; any unknown one is grey-green at height 1.
[[nodiscard]] TreeLook treeLook(int variant);

} // namespace lectorio
