#pragma once

// An analysis's orbit map: the centre passage, its dimensions, the compared
// passages and the tinted phrases as nodes with fixed ids, joined by edges
// that say why, laid out from the spec's seed.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <memory>

namespace lectorio {

// The payloads are the spec's own records: AnalysisOrbitPassage,
// ReferenceWeightDimension and AnalysisOrbitPhrase.
[[nodiscard]] std::shared_ptr<OrbitGraph> buildAnalysisOrbitGraph(const AnalysisOrbitSpec &spec);

} // namespace lectorio
