#pragma once

// The lexeme orbit graph read as the groups the connections list shows.

#include "features/topic_orbit/domain/orbit_graph.h"

#include <QList>

#include <optional>

namespace lectorio {

// A rendering node with the verse nodes linked to it.
struct ConnectionRendering final {
    OrbitNode node;
    QList<OrbitNode> passages;
};

struct LexemeConnections final {
    QList<ConnectionRendering> renderings;
    std::optional<OrbitNode> more; // "r:more"
    QList<OrbitNode> related;      // the other Hebrew and Greek words
    QList<OrbitNode> nearby;       // the collocates

    [[nodiscard]] static LexemeConnections from(const OrbitGraph &graph);
};

} // namespace lectorio
