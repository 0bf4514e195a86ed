#pragma once

// The orbit map of a study with many links: the study at the root, one node
// per link whose far passage is stored, and an edge wherever two linked
// passages are linked with each other.

#include "features/topic_orbit/domain/orbit_graph.h"
#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"

namespace lectorio {

class BibleStudyStore;

struct RefOrbitPayload final {
    ReferenceLink link;
    BiblePassage passage;
    QString typeLabel;
    quint32 typeColor = 0;
};

[[nodiscard]] OrbitGraph referenceOrbitGraph(const QString &passageId, const QList<ReferenceLink> &links,
                                             const BibleStudyStore &store);
// Changes whenever anything the graph shows changes (labels, notes, edges).
[[nodiscard]] QString referenceOrbitShape(const OrbitGraph &graph);

} // namespace lectorio
