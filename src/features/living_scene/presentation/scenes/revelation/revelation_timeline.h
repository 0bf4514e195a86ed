#pragma once

// The city's timed values, retargeted on each apply: the river unrolling,
// the trees growing in one after another with an overshoot, the rest eased.

#include "features/living_scene/application/eased_fields.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_values.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <QList>

namespace lectorio {

class RevelationTimeline final {
public:
    RevelationTimeline();

    void apply(const SceneInputs &inputs, double now);
    [[nodiscard]] std::shared_ptr<const RevelationValues> valuesAt(double now);
    [[nodiscard]] double landSettledAt() const { return _landSettledAt; }
    [[nodiscard]] const QList<TimedValue> &farTrees() const { return _farTrees; }

private:
    [[nodiscard]] static QList<TimedValue> _zeros(qsizetype count);

    EasedFields<RevelationFields> _eased;
    QList<TimedValue> _farTrees, _nearTrees;
    RevelationTargets _targets;
    double _landSettledAt = kSceneLongAgo;
    ValuesCache<RevelationValues> _cache;
};

} // namespace lectorio
