#pragma once

// A root family as an orbit map: the root in the centre and every word
// linked to the word it grew from, the studied word in the given colour.

#include "features/lexicon/application/root_family.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QString>

namespace lectorio {

// The first 24 listed words, the focus and the family's root (whatever their
// places), then the focus's unlisted chain; the rest fold into "more".
[[nodiscard]] OrbitGraphPtr buildRootFamilyOrbitGraph(const QString &focus, quint32 accent, const RootFamily &family);

} // namespace lectorio
