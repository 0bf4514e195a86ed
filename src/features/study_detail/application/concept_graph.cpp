/*
 * Gathers a passage's topics, links and notes from the study store into a tree of nodes, then
 * turns that tree into an orbit graph, edge sentences and the details of a chosen node. A record
 * can stand in several places, so a node's key tells its place while recordId names the stored
 * record. The orbit graph and conceptTopicAbove match nodes by key; conceptNodeDetails goes back
 * to the store by recordId, since nodes carry no verse text or note content.
 */
#include "features/study_detail/application/concept_graph.h"

#include "services/study/bible_study_store.h"
#include "services/study/notes/note_document_text.h"
#include "features/study/application/study_detail_model.h"
#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "utils/reference_format.h"

#include <QSet>

#include <algorithm>

namespace lectorio {

namespace {

// A link that passed takeLinks, with its far passage and that passage's topics loaded once,
// because both passes over the links in build() need them.
struct ConceptTakenLink {
    ReferenceLink link;
    BiblePassage other;
    QList<Topic> topics;
};

// Good for one build() call, which moves the graph out. It keeps references to the store and the
// passage id, so both must outlive it; buildConceptGraph uses it as a temporary within one
// expression.
class ConceptGraphBuilder final {
public:
    ConceptGraphBuilder(const BibleStudyStore &store, const QString &passageId) : _store(store), _passageId(passageId) {}

    // Works in three passes: topics with the links that share them, links that share none, then
    // the passage's own notes. The order decides where a note lands, because placeNote keeps only
    // the first placement of equal notes.
    ConceptGraph build()
    {
        const std::optional<BiblePassage> passage = _store.getPassageById(_passageId);
        // The root exists even when the store doesn't know the passage; its title is then the raw
        // id. A graph with nothing to show therefore still holds one node.
        _graph.root = {.key = QStringLiteral("p:") + _passageId,
                       .recordId = _passageId,
                       .title = passage ? formatReferenceShort(*passage) : _passageId,
                       .label = std::nullopt,
                       .kind = ConceptKind::passage,
                       .passageId = std::nullopt,
                       .description = std::nullopt};
        _graph.nodes.push_back(_graph.root);
        const QList<Topic> topics = _store.getTopicsForPassage(_passageId);
        const QList<ConceptTakenLink> taken = takeLinks();
        QSet<QString> topicIds;
        for (const Topic &topic : topics)
            topicIds.insert(topic.id);
        for (const Topic &topic : topics) {
            const ConceptNode topicNode = add(topicNodeOf(topic, QStringLiteral("t:") + topic.id), _graph.root);
            // A link is repeated under each topic it shares. Link L1 sharing topics A and B gives
            // the keys "r:L1@t:A" and "r:L1@t:B", two nodes with one recordId.
            for (const ConceptTakenLink &link : taken) {
                if (!carries(link.topics, topic.id))
                    continue;
                const ConceptNode ref = add(refNodeOf(link, topicNode.key), topicNode);
                // A linked passage shows at most its first note. When that note already stands
                // under an earlier topic, nothing is added here and the passage's next note is not
                // tried.
                const QList<StudyNote> notes = _store.getNotesForPassage(link.other.id);
                if (!notes.isEmpty())
                    placeNote(notes.first(), ref);
            }
        }
        // Takes just the links the first pass left out, so a link hangs either under topics or off
        // the root, not both.
        for (const ConceptTakenLink &link : taken) {
            bool shares = false;
            for (const Topic &topic : link.topics)
                shares = shares || topicIds.contains(topic.id);
            if (shares)
                continue;
            const ConceptNode ref = add(refNodeOf(link, _graph.root.key), _graph.root);
            // Shows the first two topics of the linked passage; one with five still gets two
            // nodes, one with none gets none. The key ends in the reference's key, as in
            // "t:T9@r:L1@p:P1", which keeps it apart from the same topic under another reference.
            for (qsizetype i = 0; i < std::min<qsizetype>(2, link.topics.size()); ++i)
                add(topicNodeOf(link.topics[i], QStringLiteral("t:") + link.topics[i].id + QLatin1Char('@') + ref.key), ref);
        }
        for (const StudyNote &note : _store.getNotesForPassage(_passageId))
            placeNote(note, _graph.root);
        // A member is not moved implicitly on return; without std::move the whole graph would be
        // copied.
        return std::move(_graph);
    }

private:
    // Drops links whose far passage is not in the store, since they would have no title or text,
    // and keeps the first of equal links in store order.
    QList<ConceptTakenLink> takeLinks() const
    {
        QList<ConceptTakenLink> taken;
        QSet<QString> identities;
        for (const ReferenceLink &link : _store.getReferencesForPassage(_passageId)) {
            const QString &otherId = farPassageId(_passageId, link);
            std::optional<BiblePassage> other = _store.getPassageById(otherId);
            if (!other)
                continue;
            // Links are equal when far passage, type and both verse note ids agree. Their own ids
            // and notes don't count, so two records that differ only there become one node. A
            // missing verse note id counts as empty text.
            const QString identity = QStringList{otherId, referenceTypeName(link.type), link.fromVerseNoteId.value_or(QString()),
                                                 link.toVerseNoteId.value_or(QString())}
                                         .join(QLatin1Char('|'));
            if (identities.contains(identity))
                continue;
            identities.insert(identity);
            taken.push_back({link, *other, _store.getTopicsForPassage(otherId)});
        }
        return taken;
    }

    static bool carries(const QList<Topic> &topics, const QString &id)
    {
        return std::any_of(topics.begin(), topics.end(), [&](const Topic &topic) { return topic.id == id; });
    }

    // The caller supplies the key because the same topic can stand directly under the root and
    // under several references.
    static ConceptNode topicNodeOf(const Topic &topic, QString key)
    {
        return {.key = std::move(key),
                .recordId = topic.id,
                .title = topic.name,
                .label = std::nullopt,
                .kind = ConceptKind::topic,
                .passageId = std::nullopt,
                .description = topic.description};
    }

    static ConceptNode refNodeOf(const ConceptTakenLink &link, const QString &parentKey)
    {
        // A type without a display label shows its plain name, so the node's label is empty only
        // if both are.
        QString label = referenceTypeLabel(link.link.type).label;
        if (label.isEmpty())
            label = referenceTypeName(link.link.type);
        return {.key = QStringLiteral("r:") + link.link.id + QLatin1Char('@') + parentKey,
                .recordId = link.link.id,
                .title = formatReferenceShort(link.other),
                .label = label,
                .kind = ConceptKind::ref,
                .passageId = link.other.id,
                .description = std::nullopt};
    }

    // The edge stores copies of both nodes, so a node must be complete before it is added; later
    // changes would not reach the edge. The parent must not be a reference into _graph.nodes,
    // which push_back may reallocate. Callers pass _graph.root, a separate copy, or a local node.
    // The returned copy serves as parent for the next level.
    ConceptNode add(ConceptNode node, const ConceptNode &parent)
    {
        _graph.nodes.push_back(node);
        _graph.edges.push_back({parent, node});
        return node;
    }

    void placeNote(const StudyNote &note, const ConceptNode &parent)
    {
        // Compares passage, title and content instead of the id: two records with the same words
        // on one passage appear once, under whichever parent came first.
        const QString identity = note.passageId + QLatin1Char('|') + note.title + QLatin1Char('|') + note.content;
        if (_placedNotes.contains(identity))
            return;
        _placedNotes.insert(identity);
        add({.key = QStringLiteral("n:") + note.id + QLatin1Char('@') + parent.key,
             .recordId = note.id,
             .title = note.title.isEmpty() ? QStringLiteral("Note") : note.title,
             .label = QStringLiteral("Note"),
             .kind = ConceptKind::note,
             .passageId = note.passageId,
             .description = std::nullopt},
            parent);
    }

    const BibleStudyStore &_store;
    const QString &_passageId;
    ConceptGraph _graph;
    // Identities of the notes placed so far, shared by all passes of build().
    QSet<QString> _placedNotes;
};

// Gives nothing for a passage the store lacks, and the callers then leave the block out instead of
// showing an empty one.
std::optional<ConceptBlock> conceptPassageBlock(const BibleStudyStore &store, const QString &passageId)
{
    const std::optional<BiblePassage> passage = store.getPassageById(passageId);
    if (!passage)
        return std::nullopt;
    return ConceptBlock{.kind = ConceptBlock::Kind::passage, .text = passage->text.trimmed(), .heading = formatReference(*passage)};
}

ConceptBlock conceptDialogText(QString text) { return {.kind = ConceptBlock::Kind::text, .text = std::move(text), .heading = {}}; }

} // namespace

QString conceptKindLabel(ConceptKind kind)
{
    // There is no default case, so compilers that check enum switches can point out a new kind
    // here. The return after the switch serves only values outside the enumerators.
    switch (kind) {
    case ConceptKind::passage: return QStringLiteral("Passage");
    case ConceptKind::topic: return QStringLiteral("Topic");
    case ConceptKind::ref: return QStringLiteral("Reference");
    case ConceptKind::note: return QStringLiteral("Note");
    }
    return {};
}

OrbitNodeKind conceptOrbitKind(ConceptKind kind)
{
    switch (kind) {
    case ConceptKind::passage: return OrbitNodeKind::verse;
    case ConceptKind::topic: return OrbitNodeKind::topic;
    case ConceptKind::ref: return OrbitNodeKind::reference;
    case ConceptKind::note: return OrbitNodeKind::note;
    }
    return OrbitNodeKind::verse;
}

quint32 conceptKindArgb(ConceptKind kind) { return orbitNodeKindColor(conceptOrbitKind(kind)); }

ConceptGraph buildConceptGraph(const BibleStudyStore &store, const QString &passageId)
{
    return ConceptGraphBuilder(store, passageId).build();
}

// Direction matters: topic to reference reads "is also tagged", reference to topic "is tagged".
// The note case accepts any parent, since notes hang off both the root and references. Each kind
// of edge the builder makes has a sentence; a new kind of edge would get an empty label until it
// is added here.
QString conceptWhy(const ConceptNode &from, const ConceptNode &to)
{
    if (from.kind == ConceptKind::passage && to.kind == ConceptKind::topic)
        return QStringLiteral("You tagged ") + from.title + QStringLiteral(" with ") + to.title;
    if (from.kind == ConceptKind::passage && to.kind == ConceptKind::ref)
        return QStringLiteral("You linked ") + to.title + QStringLiteral(" to this study");
    if (from.kind == ConceptKind::topic && to.kind == ConceptKind::ref)
        return to.title + QStringLiteral(" is also tagged ") + from.title;
    if (from.kind == ConceptKind::ref && to.kind == ConceptKind::topic)
        return from.title + QStringLiteral(" is tagged ") + to.title;
    if (to.kind == ConceptKind::note)
        return QStringLiteral("Your note on ") + from.title;
    return {};
}

// Nodes come first, then edges, in build order, so a mere reordering changes the result too. A
// passage P1 tagged with topic T1 gives "p:P1=John 3:16|;t:T1=Love|;p:P1>t:T1". A changed topic
// description leaves it the same.
QString conceptShapeOf(const ConceptGraph &graph)
{
    QStringList parts;
    for (const ConceptNode &node : graph.nodes)
        parts.push_back(node.key + QLatin1Char('=') + node.title + QLatin1Char('|') + node.label.value_or(QString()));
    for (const ConceptEdge &edge : graph.edges)
        parts.push_back(edge.from.key + QLatin1Char('>') + edge.to.key);
    return parts.join(QLatin1Char(';'));
}

// Node keys become orbit ids and edges refer to them, so keys must be unique within the graph.
// Each orbit node carries its whole ConceptNode as payload. The layout runs last because it needs
// the finished nodes and edges.
std::shared_ptr<OrbitGraph> conceptOrbitGraph(const ConceptGraph &graph, const QString &passageId)
{
    QList<OrbitNode> nodes;
    for (const ConceptNode &node : graph.nodes)
        nodes.push_back({.id = node.key,
                         .kind = conceptOrbitKind(node.kind),
                         .label = node.title,
                         .sublabel = node.key == graph.root.key ? QStringLiteral("This passage") : node.label.value_or(QString()),
                         .payload = makeOrbitPayload(node),
                         .color = std::nullopt,
                         .position = {}});
    QList<OrbitEdge> edges;
    for (const ConceptEdge &edge : graph.edges)
        edges.push_back({.from = edge.from.key, .to = edge.to.key, .dashed = false, .label = conceptWhy(edge.from, edge.to)});
    auto orbit = std::make_shared<OrbitGraph>(std::move(edges), std::move(nodes), graph.root.key);
    layoutOrbitGraph(*orbit, stableSeed(passageId));
    return orbit;
}

// A reference's key includes its parent, so a link repeated under two topics finds the right one
// for each copy. References straight off the root have no topic above and give nothing.
std::optional<ConceptNode> conceptTopicAbove(const ConceptGraph &graph, const ConceptNode &node)
{
    for (const ConceptEdge &edge : graph.edges)
        if (edge.to.key == node.key && edge.from.kind == ConceptKind::topic)
            return edge.from;
    return std::nullopt;
}

// The passageId argument is the passage the map was built for; node.passageId is the one the node
// itself belongs to. Records may have gone from the store since the map was built, and then their
// text is left out or replaced by a plain word.
ConceptDetails conceptNodeDetails(const BibleStudyStore &store, const ConceptNode &node, const QString &passageId,
                                  const std::optional<ConceptNode> &topicAbove)
{
    ConceptDetails details{.title = node.title, .body = {}, .linkLabel = std::nullopt, .route = std::nullopt};
    switch (node.kind) {
    case ConceptKind::passage:
        if (std::optional<ConceptBlock> block = conceptPassageBlock(store, node.recordId))
            details.body.push_back(*block);
        break;
    case ConceptKind::topic: {
        // A description of blanks counts as none and gets the stock sentence.
        const QString description = node.description.value_or(QString()).trimmed();
        details.body.push_back(conceptDialogText(description.isEmpty() ? QStringLiteral("A topic connected to this passage.")
                                                                       : description));
        details.linkLabel = QStringLiteral("Open topic");
        details.route = QStringLiteral("/topics/") + node.recordId;
        break;
    }
    case ConceptKind::ref: {
        details.title = topicAbove ? QStringLiteral("Under topic: ") + topicAbove->title : QStringLiteral("Connection");
        details.body.push_back({.kind = ConceptBlock::Kind::chip, .text = node.label.value_or(QString()), .heading = {}});
        // The node doesn't hold the link's own note, so the link is found again by id among the
        // passage's references. A blank note adds no paragraph.
        for (const ReferenceLink &link : store.getReferencesForPassage(passageId))
            if (link.id == node.recordId) {
                const QString note = link.note.value_or(QString()).trimmed();
                if (!note.isEmpty())
                    details.body.push_back(conceptDialogText(note));
                break;
            }
        // The map's passage comes before the linked one, so the two ends of the link read in that
        // order.
        if (std::optional<ConceptBlock> block = conceptPassageBlock(store, passageId))
            details.body.push_back(*block);
        if (node.passageId)
            if (std::optional<ConceptBlock> block = conceptPassageBlock(store, *node.passageId))
                details.body.push_back(*block);
        if (node.passageId) {
            details.linkLabel = QStringLiteral("Open ") + node.title + QStringLiteral(" map");
            details.route = QStringLiteral("/diagram/") + *node.passageId + QStringLiteral("?mode=concept");
        }
        break;
    }
    case ConceptKind::note: {
        if (!node.passageId) {
            details.body.push_back(conceptDialogText(QStringLiteral("Note")));
            break;
        }
        // Stands as the text when the note can no longer be found on its passage.
        QString text = QStringLiteral("Note");
        for (const StudyNote &note : store.getNotesForPassage(*node.passageId))
            if (note.id == node.recordId) {
                text = plainTextProjection(note.content);
                break;
            }
        details.body.push_back(conceptDialogText(text));
        details.linkLabel = QStringLiteral("Open passage map");
        details.route = QStringLiteral("/diagram/") + *node.passageId + QStringLiteral("?mode=concept");
        break;
    }
    }
    return details;
}

} // namespace lectorio
