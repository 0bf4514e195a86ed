#pragma once

// The walk of an orbit map: the ids of the nodes visited, starting at the
// root, and the relation between consecutive steps in words.

#include "features/topic_orbit/domain/orbit_graph.h"

#include <QStringList>

#include <optional>

namespace lectorio {

// Where the selected node was reached from: the previous node and the label
// of the link between the two (possibly empty).
struct OrbitRelation {
    OrbitNode from;
    QString label;
};

class OrbitTrail final {
public:
    static constexpr qsizetype maxSteps = 12;

    // A graph other than the held one (by identity) restarts the trail at its root.
    void syncWith(OrbitGraphPtr graph);
    // Walking back to a step cuts the later ones; a new id is appended, and
    // beyond twelve the oldest after the root go.
    void visit(const QString &id);

    [[nodiscard]] const QStringList &ids() const { return _ids; }
    [[nodiscard]] const OrbitGraphPtr &graph() const { return _graph; }

private:
    QStringList _ids;
    OrbitGraphPtr _graph;
};

// "from " + the from-node's label, then ", " + the link's label when it has
// one; none when the from-node is missing or no link joins the two.
[[nodiscard]] std::optional<QString> orbitStepRelation(const OrbitGraph &graph, const QString &from,
                                                       const QString &to);

// The relation of `id` when it is the trail's last step and the trail has
// more than one; none otherwise.
[[nodiscard]] std::optional<OrbitRelation> orbitTrailRelation(const OrbitGraph &graph, const OrbitTrail &trail,
                                                              const QString &id);

} // namespace lectorio
