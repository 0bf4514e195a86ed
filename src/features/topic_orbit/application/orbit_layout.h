#pragma once

// Seeded 3D layout of an orbit graph: the root at the origin, its neighbours
// on a first ring, theirs further out, in a cone that opens away from the
// default camera. The same graph and seed give the same positions on every run.

#include <QList>
#include <QString>

namespace lectorio {

class OrbitGraph;

// Ring radii by depth: 0, 250, 360, 450.
[[nodiscard]] QList<double> defaultOrbitRings();

// Writes every node's position; an empty `rings` counts as the default.
// A graph whose root id names no node places every node as unreachable.
void layoutOrbitGraph(OrbitGraph &graph, int seed, const QList<double> &rings = defaultOrbitRings());

// A positive 31-bit seed from a text: the same on every run.
[[nodiscard]] int stableSeed(const QString &text);

} // namespace lectorio
