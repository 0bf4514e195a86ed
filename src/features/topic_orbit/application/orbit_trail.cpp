/*
 * Keeps the walk as a list of ids that starts at the held graph's root, and puts the link between
 * two steps into words. A change of graph throws the walk away, so syncWith comes before visit;
 * visit then grows or cuts the list, and orbitTrailRelation reads its last two entries.
 */
#include "features/topic_orbit/application/orbit_trail.h"

namespace lectorio {

void OrbitTrail::syncWith(OrbitGraphPtr graph)
{
    if (graph == _graph)
        return;
    _graph = std::move(graph);
    // A null graph leaves the trail empty.
    _ids = _graph ? QStringList{_graph->rootId()} : QStringList{};
}

void OrbitTrail::visit(const QString &id)
{
    if (const qsizetype at = _ids.indexOf(id); at >= 0) {
        _ids.resize(at + 1);
        return;
    }
    _ids.append(id);
    // Removal starts at index 1, so the first id survives: a thirteenth step drops the id at index
    // 1 and keeps the other twelve.
    if (_ids.size() > maxSteps)
        _ids.remove(1, _ids.size() - maxSteps);
}

std::optional<QString> orbitStepRelation(const OrbitGraph &graph, const QString &from, const QString &to)
{
    const OrbitNode *fromNode = graph.byId(from);
    if (!fromNode)
        return std::nullopt;
    const std::optional<OrbitEdge> edge = graph.edgeBetween(from, to);
    if (!edge)
        return std::nullopt;
    QString caption = QStringLiteral("from ") + fromNode->label;
    if (!edge->label.isEmpty())
        caption += QStringLiteral(", ") + edge->label;
    return caption;
}

std::optional<OrbitRelation> orbitTrailRelation(const OrbitGraph &graph, const OrbitTrail &trail, const QString &id)
{
    const QStringList &ids = trail.ids();
    if (ids.size() < 2 || ids.constLast() != id)
        return std::nullopt;
    const QString &previous = ids.at(ids.size() - 2);
    const OrbitNode *from = graph.byId(previous);
    if (!from)
        return std::nullopt;
    const std::optional<OrbitEdge> edge = graph.edgeBetween(previous, id);
    if (!edge)
        return std::nullopt;
    return OrbitRelation{*from, edge->label};
}

} // namespace lectorio
