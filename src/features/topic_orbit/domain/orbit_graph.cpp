/*
 * Stores nodes and links and answers lookups on them. The constructor indexes the nodes by id
 * first, then filters the links against that index, so the queries can rely on each kept link
 * having two different, existing ends. Id lookups use the hash, while link queries scan the kept
 * links in order.
 */
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QSet>

namespace lectorio {

namespace {

// The smaller id first (code-unit order), so either direction gives one key;
// a pair rather than joined text, so ids holding the joiner cannot collide.
std::pair<QString, QString> orbitPairKey(const QString &a, const QString &b)
{
    // "t:a" with "v" and "v" with "t:a" both give ("t:a", "v").
    return QString::compare(a, b) <= 0 ? std::pair{a, b} : std::pair{b, a};
}

} // namespace

OrbitGraph::OrbitGraph(QList<OrbitEdge> edges, QList<OrbitNode> nodes, QString rootId)
    : _rootId(std::move(rootId)), _nodes(std::move(nodes))
{
    _indexById.reserve(_nodes.size());
    for (qsizetype i = 0; i < _nodes.size(); ++i) {
        const QString &id = _nodes[i].id;
        // For ids v, t:a, v the id list is v, t:a, while the index sends v to place 2, because
        // insert overwrites the earlier place.
        if (!_indexById.contains(id))
            _ids.append(id);
        _indexById.insert(id, i);
    }
    QSet<std::pair<QString, QString>> seen;
    _edges.reserve(edges.size());
    for (OrbitEdge &edge : edges) {
        if (edge.from == edge.to || !_indexById.contains(edge.from) || !_indexById.contains(edge.to))
            continue;
        const auto key = orbitPairKey(edge.from, edge.to);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // Moving the edge is fine here as the key holds its own copies of the ids.
        _edges.append(std::move(edge));
    }
}

const OrbitNode *OrbitGraph::byId(const QString &id) const
{
    const auto found = _indexById.constFind(id);
    // Points into the graph's own list, so it must not be kept longer than the graph.
    return found == _indexById.cend() ? nullptr : &_nodes[*found];
}

std::optional<qsizetype> OrbitGraph::indexOf(const QString &id) const
{
    const auto found = _indexById.constFind(id);
    if (found == _indexById.cend())
        return std::nullopt;
    return *found;
}

QList<OrbitEdge> OrbitGraph::linksOf(const QString &id) const
{
    QList<OrbitEdge> links;
    for (const OrbitEdge &edge : _edges) {
        if (edge.touches(id))
            links.append(edge);
    }
    return links;
}

std::optional<OrbitEdge> OrbitGraph::edgeBetween(const QString &a, const QString &b) const
{
    for (const OrbitEdge &edge : _edges) {
        if ((edge.from == a && edge.to == b) || (edge.from == b && edge.to == a))
            return edge;
    }
    return std::nullopt;
}

QList<OrbitNodeKind> OrbitGraph::kindsInOrder() const
{
    QList<OrbitNodeKind> kinds;
    for (const OrbitNode &node : _nodes)
        if (!kinds.contains(node.kind))
            kinds.append(node.kind);
    return kinds;
}

} // namespace lectorio
