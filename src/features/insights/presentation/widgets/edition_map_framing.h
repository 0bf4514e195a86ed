#pragma once

// The views of the edition maps. Their pills keep their size on screen however
// far the camera stands, so a map framed to its height alone crowds them into
// the middle of a wide box: each view is framed to the box's width and height
// both, from the direction where the pills it shows overlap least.

#include "features/topic_orbit/application/orbit_camera.h"

#include <QSizeF>

#include <optional>

namespace lectorio {

class OrbitGraph;
class OrbitLabelCache;
struct OrbitNode;

// The laid-out graph drawn out sideways, its rings turned to ellipses, for
// map boxes far wider than they are high.
void widenEditionVerseOrbit(OrbitGraph &graph);

// The map box's height for a verse map of so many nodes: a verse of many
// units gets room for its pills to stand apart.
[[nodiscard]] double editionVerseMapHeight(qsizetype nodes);

// The root shows every pill, through the sway about it; another node shows
// itself with those its view must fit, clear of every pill drawn. None for a
// graph without laid-out labels or an empty viewport.
[[nodiscard]] std::optional<OrbitView> editionMapView(const OrbitGraph &graph, const OrbitNode &node, QSizeF viewport,
                                                      const OrbitLabelCache &labels);

} // namespace lectorio
