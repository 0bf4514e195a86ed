#pragma once

// The garden's timed values, retargeted on each apply: the light eased in,
// every plant, tree and flower growing in with an overshoot after its own
// delay, and the values they give at one clock time.

#include "features/living_scene/application/timed_value.h"
#include "features/living_scene/presentation/scenes/eden/eden_values.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <QList>

namespace lectorio {

class EdenTimeline final {
public:
    static constexpr double kGrowSeconds = 1.5;

    EdenTimeline();

    void apply(const SceneInputs &inputs, double now);
    [[nodiscard]] std::shared_ptr<const EdenValues> valuesAt(double now);
    [[nodiscard]] double landSettledAt() const { return _landSettledAt; }
    [[nodiscard]] const EdenTargets &targets() const { return _targets; }
    [[nodiscard]] const QList<TimedValue> &farPlants() const { return _farPlants; }
    [[nodiscard]] const QList<TimedValue> &nearPlants() const { return _nearPlants; }
    [[nodiscard]] const QList<TimedValue> &flowers() const { return _flowers; }
    [[nodiscard]] const TimedValue &treeOfLife() const { return _treeOfLife; }
    [[nodiscard]] const TimedValue &treeOfKnowledge() const { return _treeOfKnowledge; }

private:
    static TimedValue _ease(const TimedValue &value, double target, double now, double seconds);
    static TimedValue _grow(const TimedValue &value, double target, double now, double delay);
    static QList<TimedValue> _zeros(qsizetype count);

    TimedValue _warmth, _sun, _sunLift, _green, _mist, _plants, _moteGold, _river, _riverAlpha, _trees, _treeOfLife,
        _treeOfKnowledge, _birds, _complete, _word;
    QList<TimedValue> _farPlants, _nearPlants, _flowers;
    EdenTargets _targets;
    double _landSettledAt = kSceneLongAgo;
    ValuesCache<EdenValues> _cache;
};

} // namespace lectorio
