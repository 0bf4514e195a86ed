#pragma once

// The tabs the reference views share: Voices (the commentators on the
// passages) and Map (the result's orbit, drawn once per result).

#include "features/analysis/application/analysis_orbit_spec.h"
#include "features/consensus/application/commentary_consensus_passage.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace lectorio {

class AppServices;
class Router;

// The commentators' panel, started at once, in a scroll named name; empty without the program's services.
[[nodiscard]] QWidget *analysisVoicesTab(AppServices *app, const QList<ConsensusPassage> &passages,
                                         const QString &name);

class AnalysisMapTab final {
public:
    // The map of result in a scroll named name; makeSpec is asked only for a result not mapped yet.
    [[nodiscard]] QWidget *build(const void *result, const std::function<AnalysisOrbitSpec()> &makeSpec,
                                 QPointer<Router> router, const QString &name);
    // How the last result mapped was drawn, if any.
    [[nodiscard]] const AnalysisOrbitSpec *spec() const { return _spec ? &*_spec : nullptr; }

private:
    OrbitGraphPtr _graph;
    std::optional<AnalysisOrbitSpec> _spec;
    const void *_mapped = nullptr;
};

} // namespace lectorio
