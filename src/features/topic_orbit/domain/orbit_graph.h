#pragma once

// The graph an orbit map shows: a root and typed nodes around it, joined by
// undirected links. Built once by a builder; afterwards only the nodes'
// positions change, written by the layout. Maps share one graph by pointer.

#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "features/topic_orbit/domain/orbit_payload.h"
#include "features/topic_orbit/domain/vec3.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace lectorio {

struct OrbitNode {
    QString id;
    OrbitNodeKind kind = OrbitNodeKind::topic;
    QString label;
    QString sublabel;
    OrbitPayloadPtr payload;
    std::optional<quint32> color; // ARGB; replaces the kind colour wherever the node is drawn
    Vec3 position;
};

struct OrbitEdge {
    QString from;
    QString to;
    bool dashed = false; // drawn dashed and thinner: the link came from AI tagging
    QString label;       // the relation in words; may be empty

    // The end that is not `id`: `to` when `from` is `id`, else `from`.
    [[nodiscard]] const QString &other(const QString &id) const { return from == id ? to : from; }
    [[nodiscard]] bool touches(const QString &id) const { return from == id || to == id; }
};

class OrbitGraph final {
public:
    // Keeps the nodes as given; drops self-loops, links to ids no node has and
    // every later link between a pair already joined (either direction).
    OrbitGraph(QList<OrbitEdge> edges, QList<OrbitNode> nodes, QString rootId);

    [[nodiscard]] const QString &rootId() const { return _rootId; }
    [[nodiscard]] const QList<OrbitNode> &nodes() const { return _nodes; }
    [[nodiscard]] const QList<OrbitEdge> &edges() const { return _edges; }

    // The node of an id (the later of two with one id), or null.
    [[nodiscard]] const OrbitNode *byId(const QString &id) const;
    // Its place in `nodes`, or none.
    [[nodiscard]] std::optional<qsizetype> indexOf(const QString &id) const;
    // Every distinct id once, in the order first seen.
    [[nodiscard]] const QStringList &ids() const { return _ids; }

    // The root node, or null when no node has the root id.
    [[nodiscard]] const OrbitNode *root() const { return byId(_rootId); }
    // Fewer than two nodes: a lone root counts as empty.
    [[nodiscard]] bool isEmpty() const { return _nodes.size() < 2; }
    // The kept links that touch the id, in link order.
    [[nodiscard]] QList<OrbitEdge> linksOf(const QString &id) const;
    // The first kept link between a and b in either order.
    [[nodiscard]] std::optional<OrbitEdge> edgeBetween(const QString &a, const QString &b) const;
    // The kinds of the nodes, each once, in the order they first occur.
    [[nodiscard]] QList<OrbitNodeKind> kindsInOrder() const;

    // The layout's one write.
    void setPosition(qsizetype index, const Vec3 &position) { _nodes[index].position = position; }

private:
    QString _rootId;
    QList<OrbitNode> _nodes;
    QList<OrbitEdge> _edges;
    QHash<QString, qsizetype> _indexById;
    QStringList _ids;
};

using OrbitGraphPtr = std::shared_ptr<const OrbitGraph>;

} // namespace lectorio
