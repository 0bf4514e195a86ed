/*
 * Places the nodes on rings, relaxes them, then writes the points back by node index with the root
 * held at the origin.
 */
#include "features/topic_orbit/application/orbit_layout.h"

#include "features/topic_orbit/application/orbit_placement.h"
#include "features/topic_orbit/domain/orbit_graph.h"

namespace lectorio {

QList<double> defaultOrbitRings()
{
    return {0, 250, 360, 450};
}

void layoutOrbitGraph(OrbitGraph &graph, int seed, const QList<double> &rings)
{
    if (graph.nodes().isEmpty())
        return;
    OrbitPlacement placement = placeOrbitNodes(graph, seed, rings.isEmpty() ? defaultOrbitRings() : rings);
    relaxOrbitPlacement(placement);
    for (qsizetype i = 0; i < placement.points.size(); ++i)
        graph.setPosition(i, i == placement.rootIndex ? Vec3{} : placement.points[i]);
}

int stableSeed(const QString &text)
{
    quint32 h = 7;
    // The mask keeps the value within a positive int at each step; "a" gives 7 × 31 + 97 = 314.
    for (const QChar unit : text)
        h = (h * 31u + unit.unicode()) & 0x7FFFFFFFu;
    return h == 0 ? 1 : int(h);
}

} // namespace lectorio
