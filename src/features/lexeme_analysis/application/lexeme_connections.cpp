/*
 * Sorts the nodes of an orbit graph into groups in one pass, keeping the graph's order within each
 * group and leaving out the root. Passages are reached only through the links of a rendering, so
 * one linked to two renderings appears under both.
 */
#include "features/lexeme_analysis/application/lexeme_connections.h"

namespace lectorio {

LexemeConnections LexemeConnections::from(const OrbitGraph &graph)
{
    LexemeConnections connections;
    for (const OrbitNode &node : graph.nodes()) {
        if (node.id == graph.rootId())
            continue;
        switch (node.kind) {
        case OrbitNodeKind::rendering:
            // This node shares the rendering kind and is told apart by its id, so it must be
            // caught before it would be listed as a rendering.
            if (node.id == QLatin1String("r:more")) {
                connections.more = node;
                break;
            }
            {
                ConnectionRendering rendering{.node = node, .passages = {}};
                for (const OrbitEdge &edge : graph.linksOf(node.id))
                    if (const OrbitNode *other = graph.byId(edge.other(node.id));
                        other && other->kind == OrbitNodeKind::passage)
                        rendering.passages.append(*other);
                connections.renderings.append(std::move(rendering));
            }
            break;
        case OrbitNodeKind::hebrew:
        case OrbitNodeKind::greek:
            connections.related.append(node);
            break;
        case OrbitNodeKind::collocate:
            connections.nearby.append(node);
            break;
        default:
            break;
        }
    }
    return connections;
}

} // namespace lectorio
