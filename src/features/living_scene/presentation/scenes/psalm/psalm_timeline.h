#pragma once

// The pasture's timed values, retargeted on each apply: the sheep growing in
// one after another with an overshoot, everything else eased.

#include "features/living_scene/application/eased_fields.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_values.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <QList>

namespace lectorio {

class PsalmTimeline final {
public:
    PsalmTimeline();

    void apply(const SceneInputs &inputs, double now);
    [[nodiscard]] std::shared_ptr<const PsalmValues> valuesAt(double now);
    [[nodiscard]] double landSettledAt() const { return _landSettledAt; }
    [[nodiscard]] const QList<TimedValue> &sheep() const { return _sheep; }

private:
    EasedFields<PsalmFields> _eased;
    QList<TimedValue> _sheep;
    PsalmTargets _targets;
    double _landSettledAt = kSceneLongAgo;
    ValuesCache<PsalmValues> _cache;
};

} // namespace lectorio
