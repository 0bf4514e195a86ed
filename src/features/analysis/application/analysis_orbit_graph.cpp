/*
 * Turns a finished spec into a graph in one pass: nodes and edges collect in two local lists, then
 * move into an OrbitGraph that is laid out and returned. Ids tie the two together, with "p:" for
 * passages, "d:" for dimensions and "w:" for phrases, so an edge can be written from a key alone.
 * Because of that, an edge is added only where the spec is known to hold both ends. The spec is
 * read and not changed, and its lookups decide which phrases and links survive.
 */
#include "features/analysis/application/analysis_orbit_graph.h"

#include "features/topic_orbit/application/orbit_layout.h"
#include "utils/reference_format.h"

#include <QSet>

namespace lectorio {
namespace {

OrbitNode analysisOrbitNode(QString id, OrbitNodeKind kind, QString label, QString sublabel, OrbitPayloadPtr payload,
                            std::optional<quint32> colour = std::nullopt)
{
    OrbitNode node;
    node.id = std::move(id);
    node.kind = kind;
    node.label = std::move(label);
    node.sublabel = std::move(sublabel);
    node.payload = std::move(payload);
    node.color = colour;
    return node;
}

// The summary's first sentence wins, then the link type, then a fixed phrase, so the edge is never
// left without words. With no summary and the type "Quotation" it reads "Linked as Quotation".
QString referenceEdgeLabel(const AnalysisOrbitPassage &passage)
{
    const QString sentence = analysisFirstSentence(passage.summary);
    if (!sentence.isEmpty())
        return sentence;
    if (!passage.type.isEmpty())
        return QStringLiteral("Linked as ") + passage.type;
    return QStringLiteral("Weighed against this passage");
}

QString touchedPhraseText(const QString &text)
{
    return text.size() > 60 ? analysisPhrasePillLabel(text, 60) : text;
}

} // namespace

std::shared_ptr<OrbitGraph> buildAnalysisOrbitGraph(const AnalysisOrbitSpec &spec)
{
    QList<OrbitNode> nodes;
    QList<OrbitEdge> edges;
    const QString anchorId = analysisPassageNodeId(spec.anchor.id);
    // Hands back no colour when the spec has no colour function, which must not be called while
    // unset.
    const auto colourOf = [&spec](const QString &key) -> std::optional<quint32> {
        if (spec.colorFor)
            return spec.colorFor(key);
        return std::nullopt;
    };

    nodes.append(analysisOrbitNode(anchorId, OrbitNodeKind::passage, abbreviateReferenceLabel(spec.anchor.ref),
                                   spec.anchor.role, makeOrbitPayload(spec.anchor)));

    for (const ReferenceWeightDimension &dimension : spec.dimensions) {
        const QString id = QStringLiteral("d:") + dimension.key;
        nodes.append(analysisOrbitNode(id, OrbitNodeKind::dimension, dimension.label,
                                       QString::number(dimension.percent) + QLatin1Char('%'), makeOrbitPayload(dimension),
                                       colourOf(dimension.key)));
        edges.append({anchorId, id, false, analysisWeightWhy(dimension, spec.noun)});
    }

    for (const AnalysisOrbitPassage &reference : spec.references) {
        const QString id = analysisPassageNodeId(reference.id);
        nodes.append(analysisOrbitNode(id, OrbitNodeKind::reference, abbreviateReferenceLabel(reference.ref),
                                       reference.type.isEmpty() ? reference.role : reference.type,
                                       makeOrbitPayload(reference)));
        edges.append({anchorId, id, false, referenceEdgeLabel(reference)});
    }

    // j is the phrase's place in the spec, and skipped phrases still use it up: if the second of
    // three is blank, the nodes are w:0 and w:2.
    for (qsizetype j = 0; j < spec.phrases.size(); ++j) {
        const AnalysisOrbitPhrase &phrase = spec.phrases[j];
        const AnalysisOrbitPassage *home = spec.passage(phrase.passageId);
        if (!home || phrase.text.trimmed().isEmpty())
            continue;
        const QString id = QStringLiteral("w:%1").arg(j);
        nodes.append(analysisOrbitNode(id, OrbitNodeKind::phrase, analysisPhrasePillLabel(phrase.text), phrase.caption,
                                       makeOrbitPayload(phrase), colourOf(phrase.dimension)));
        // A phrase hangs from its dimension when the spec has it; otherwise it is tied to the
        // passage it came from, so it is never left unconnected.
        if (const ReferenceWeightDimension *dimension = spec.dimension(phrase.dimension))
            edges.append({QStringLiteral("d:") + dimension->key, id, false,
                          QStringLiteral("\u201C") + analysisClip(phrase.text, 60) + QStringLiteral("\u201D carries ")
                              + dimension->label});
        else
            edges.append({analysisPassageNodeId(home->id), id, false, QStringLiteral("From ") + home->ref});

        // The home passage goes first and repeats in alsoIn are dropped, so a passage gives the
        // phrase at most one edge from this loop.
        QStringList touching{phrase.passageId};
        for (const QString &other : phrase.alsoIn)
            if (!touching.contains(other))
                touching.append(other);
        for (const QString &passageId : touching) {
            const AnalysisOrbitPassage *passage = spec.passage(passageId);
            if (!passage || passageId == spec.anchor.id)
                continue;
            const QString label = passageId == phrase.passageId
                ? QStringLiteral("From ") + passage->ref
                : abbreviateReferenceLabel(passage->ref) + QStringLiteral(" touches \u201C")
                    + touchedPhraseText(phrase.text) + QStringLiteral("\u201D");
            edges.append({analysisPassageNodeId(passageId), id, false, label});
        }
    }

    // References can carry dimensions the spec itself lacks; the set keeps out edges to a "d:"
    // node that does not exist.
    QSet<QString> dimensionKeys;
    for (const ReferenceWeightDimension &dimension : spec.dimensions)
        dimensionKeys.insert(dimension.key);
    for (const AnalysisOrbitPassage &reference : spec.references)
        for (const ReferenceWeightDimension &own : reference.dimensions)
            if (dimensionKeys.contains(own.key))
                edges.append({analysisPassageNodeId(reference.id), QStringLiteral("d:") + own.key, false,
                              own.label + QStringLiteral(" · ") + QString::number(own.percent) + QStringLiteral("% of ")
                                  + abbreviateReferenceLabel(reference.ref) + QStringLiteral("\u2019s link")});

    auto graph = std::make_shared<OrbitGraph>(std::move(edges), std::move(nodes), anchorId);
    // The seed depends on seedKey alone, not on percentages or phrases.
    layoutOrbitGraph(*graph, stableSeed(spec.seedKey), {0, 250, 360});
    return graph;
}

} // namespace lectorio
