#pragma once

// The two stages of an orbit layout: placing every node on its ring (the
// root's neighbours spread by kind and branch size, deeper nodes fanned out
// under their parents) and relaxing the placement over each ring's sphere.

#include "features/topic_orbit/domain/orbit_graph.h"

#include <QList>

#include <optional>
#include <utility>

namespace lectorio {

// The depth of a node the root does not reach.
inline constexpr int unreachableOrbitDepth = 1 << 20;

// The sector angle that orders and starts the first ring (verse has none: 0).
[[nodiscard]] double orbitSectorDegrees(OrbitNodeKind kind);

// Working state of one layout, indexed by a node's place in `nodes`.
struct OrbitPlacement {
    QList<int> depth;
    QList<double> azimuth; // radians
    QList<double> polar;   // radians, from the -z axis
    QList<double> radius;
    QList<Vec3> points;
    std::optional<qsizetype> rootIndex;
    QList<std::pair<qsizetype, qsizetype>> springs; // (from, to) of each kept link
};

// The point at an azimuth and polar angle on a sphere of the radius.
[[nodiscard]] Vec3 orbitSpherePoint(double azimuth, double polar, double radius);

// Places every node before relaxation; draws two numbers per first-ring node,
// then one per unreachable node. `rings` must not be empty.
[[nodiscard]] OrbitPlacement placeOrbitNodes(const OrbitGraph &graph, int seed, const QList<double> &rings);

// 160 rounds of repulsion and springs; every node but the root stays on its
// sphere, within polar angles of 40° to 78°.
void relaxOrbitPlacement(OrbitPlacement &placement);

} // namespace lectorio
