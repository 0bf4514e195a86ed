#pragma once

// The opening view of a verse's witness map. Its pills keep their size on
// screen however far the camera stands, so a map framed to its height alone
// crowds them into the middle of a wide box: this view is framed to the
// box's width and height both, from the direction where they overlap least.

#include "features/topic_orbit/application/orbit_camera.h"

#include <QSizeF>

#include <optional>

namespace lectorio {

class OrbitGraph;
class OrbitLabelCache;

// The laid-out graph drawn out sideways, its rings turned to ellipses, for
// map boxes far wider than they are high.
void widenEditionVerseOrbit(OrbitGraph &graph);

// None for a graph without laid-out labels or an empty viewport.
[[nodiscard]] std::optional<OrbitView> editionVerseOpeningView(const OrbitGraph &graph, QSizeF viewport,
                                                               const OrbitLabelCache &labels);

} // namespace lectorio
