#pragma once

// A study as a concept map: its passage at the root, its topics, the linked
// passages under the topics they share (or straight off the root), their
// topics and the notes on them; read from the study store alone.

#include "features/topic_orbit/domain/orbit_graph.h"

#include <QList>
#include <array>
#include <QString>

#include <memory>
#include <optional>

namespace lectorio {

class BibleStudyStore;

enum class ConceptKind { passage, topic, ref, note };

inline constexpr std::array<ConceptKind, 4> allConceptKinds = {ConceptKind::passage, ConceptKind::topic, ConceptKind::ref,
                                                              ConceptKind::note};

[[nodiscard]] QString conceptKindLabel(ConceptKind kind);
[[nodiscard]] OrbitNodeKind conceptOrbitKind(ConceptKind kind);
// ARGB, the orbit engine's colour of the kind's node kind.
[[nodiscard]] quint32 conceptKindArgb(ConceptKind kind);

struct ConceptNode final {
    QString key;
    QString recordId;
    QString title;
    std::optional<QString> label;
    ConceptKind kind = ConceptKind::passage;
    std::optional<QString> passageId;
    std::optional<QString> description;

    friend bool operator==(const ConceptNode &, const ConceptNode &) = default;
};

struct ConceptEdge final {
    ConceptNode from;
    ConceptNode to;
};

struct ConceptGraph final {
    ConceptNode root;
    QList<ConceptNode> nodes;
    QList<ConceptEdge> edges;
};

[[nodiscard]] ConceptGraph buildConceptGraph(const BibleStudyStore &store, const QString &passageId);
// The relation of an edge in words; empty for pairs the map does not explain.
[[nodiscard]] QString conceptWhy(const ConceptNode &from, const ConceptNode &to);
// Keys, titles, labels and edges: what the map shows.
[[nodiscard]] QString conceptShapeOf(const ConceptGraph &graph);
// Laid out from the passage's seed, so one passage always gets one layout.
[[nodiscard]] std::shared_ptr<OrbitGraph> conceptOrbitGraph(const ConceptGraph &graph, const QString &passageId);
// The from node of the first edge from a topic to the node.
[[nodiscard]] std::optional<ConceptNode> conceptTopicAbove(const ConceptGraph &graph, const ConceptNode &node);

// One block of a node's explanation.
struct ConceptBlock final {
    enum class Kind { text, chip, passage };
    Kind kind = Kind::text;
    QString text;    // the paragraph, the chip's label or the passage's text
    QString heading; // the passage's full reference
};

struct ConceptDetails final {
    QString title;
    QList<ConceptBlock> body;
    std::optional<QString> linkLabel;
    std::optional<QString> route;
};

[[nodiscard]] ConceptDetails conceptNodeDetails(const BibleStudyStore &store, const ConceptNode &node,
                                                const QString &passageId, const std::optional<ConceptNode> &topicAbove);

inline const QString kConceptEmpty =
    QStringLiteral("Nothing to map yet.\nAdd topics, references, or notes to this passage to grow the concept map.");

} // namespace lectorio
