/*
 * Builds the graph in two passes and turns a finished graph into a text that can be compared. The
 * first pass makes the root, then a node and an edge for each link whose far passage the store
 * holds, noting which nodes stand for which passage. The second pass asks the store for the links
 * of those passages and joins nodes whose passages are linked to each other.
 */
#include "features/study_detail/application/reference_orbit_graph.h"

#include "services/study/bible_study_store.h"
#include "features/study/application/study_detail_model.h"
#include "utils/reference_format.h"

#include <QHash>

namespace lectorio {

OrbitGraph referenceOrbitGraph(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store)
{
    // The prefixes p: and r: keep a passage id and a link id apart even when the two are equal.
    const QString rootId = QStringLiteral("p:") + passageId;
    const std::optional<BiblePassage> studied = store.getPassageById(passageId);
    QList<OrbitNode> nodes{{.id = rootId,
                            .kind = OrbitNodeKind::passage,
                            .label = studied ? formatReferenceShort(*studied) : passageId,
                            .sublabel = QStringLiteral("This passage"),
                            .payload = {},
                            .color = std::nullopt,
                            .position = {}}};
    QList<OrbitEdge> edges;
    // Two links to the same passage give two nodes, so a passage maps to a list. The order is kept
    // apart because QHash iterates in none, and the edge order goes into the shape text.
    QHash<QString, QStringList> nodesOfPassage;
    QStringList passageOrder;
    for (const ReferenceLink &link : links) {
        const QString &far = farPassageId(passageId, link);
        std::optional<BiblePassage> passage = store.getPassageById(far);
        if (!passage)
            continue;
        const QString nodeId = QStringLiteral("r:") + link.id;
        const QString typeLabel = referenceTypeLabel(link.type).label;
        nodes.push_back({.id = nodeId,
                         .kind = OrbitNodeKind::reference,
                         .label = referenceTargetLabel(passageId, link, store),
                         .sublabel = typeLabel,
                         .payload = makeOrbitPayload(RefOrbitPayload{link, std::move(*passage), typeLabel,
                                                                     referenceTypeArgb(link.type)}),
                         .color = std::nullopt,
                         .position = {}});
        edges.push_back({.from = rootId, .to = nodeId, .dashed = false, .label = QStringLiteral("Linked as ") + typeLabel});
        if (!nodesOfPassage.contains(far))
            passageOrder.push_back(far);
        nodesOfPassage[far].push_back(nodeId);
    }
    for (const QString &passage : passageOrder)
        for (const ReferenceLink &link : store.getReferencesForPassage(passage)) {
            // A link back to the studied passage has its edge from the first pass, and a passage
            // outside the map has no node to end at.
            const QString &far = farPassageId(passage, link);
            if (far == passageId || !nodesOfPassage.contains(far))
                continue;
            const QString label = QStringLiteral("You linked these as ") + referenceTypeLabel(link.type).label;
            // Joins each node of one passage to each node of the other: two nodes against three
            // give six edges.
            for (const QString &from : nodesOfPassage.value(passage))
                for (const QString &to : nodesOfPassage.value(far))
                    edges.push_back({.from = from, .to = to, .dashed = false, .label = label});
        }
    return OrbitGraph(std::move(edges), std::move(nodes), rootId);
}

QString referenceOrbitShape(const OrbitGraph &graph)
{
    // A node r:7 with label L, sublabel S and note N adds r:7=L|S|N; a missing note reads the same
    // as an empty one.
    QStringList parts;
    for (const OrbitNode &node : graph.nodes()) {
        QString note;
        if (const RefOrbitPayload *payload = orbitPayloadAs<RefOrbitPayload>(node.payload))
            note = payload->link.note.value_or(QString());
        parts.push_back(node.id + QLatin1Char('=') + node.label + QLatin1Char('|') + node.sublabel + QLatin1Char('|') + note);
    }
    for (const OrbitEdge &edge : graph.edges())
        parts.push_back(edge.from + QLatin1Char('>') + edge.to + QLatin1Char('|') + edge.label);
    return parts.join(QLatin1Char(';'));
}

} // namespace lectorio
