#pragma once

// The constant drawing data of the garden: its plants and flowers, the two
// trees and the river's four-way course, each made once on first use.

#include "features/living_scene/presentation/scenes/scene_shapes.h"

#include <QList>
#include <QRectF>
#include <QStringList>

namespace lectorio {

[[nodiscard]] const QList<Sprout> &edenFarPlants();  // 8 sprouts
[[nodiscard]] const QList<Sprout> &edenNearPlants(); // 17 sprouts
[[nodiscard]] const QList<Sprout> &edenFlowers();    // 24 sprouts
// Its first shape is the glow disc: it counts for the bounds, the painter skips it.
[[nodiscard]] const Sprout &edenTreeOfLife();
[[nodiscard]] const Sprout &edenTreeOfKnowledge();

// Stem, west, south-west, south-east and east, in this order.
[[nodiscard]] const QStringList &edenRiverCenterLines();
[[nodiscard]] const QStringList &edenRiverOutlines();
// The united bounds of the outlines and centre lines; the river unrolls from its top centre.
[[nodiscard]] const QRectF &edenRiverBounds();

} // namespace lectorio
