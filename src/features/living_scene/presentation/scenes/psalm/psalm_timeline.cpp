#include "features/living_scene/presentation/scenes/psalm/psalm_timeline.h"

#include "features/living_scene/presentation/scenes/psalm/psalm_life.h"

#include <algorithm>

namespace lectorio {

PsalmTimeline::PsalmTimeline()
    : _glow(TimedValue::rest(0.16)), _flockTone(TimedValue::rest(1)),
      _sheep(qsizetype(psalmFlock().size()), TimedValue::rest(0)), _mist(TimedValue::rest(0.95)),
      _targets(SceneState{}, false)
{
}

void PsalmTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = PsalmTargets(inputs.state, inputs.showWord);
    const PsalmTargets &t = _targets;
    _glow = _glow.retarget(kEaseCurve, t.glow, 2.6, now);
    _pasture = _pasture.retarget(kEaseCurve, t.pasture, 2.6, now);
    _waters = _waters.retarget(kEaseCurve, t.waters, 2.0, now);
    _flockTone = _flockTone.retarget(kEaseCurve, t.flockTone, 1.6, now);
    for (qsizetype i = 0; i < _sheep.size(); ++i)
        _sheep[i] = _sheep[i].retarget(kGrowCurve, t.flock, 1.5, now, psalmFlock()[std::size_t(i)].delay);
    _pathProgress = _pathProgress.retarget(kUnrollCurve, t.pathProgress, 2.4, now);
    _pathAlpha = _pathAlpha.retarget(kEaseCurve, t.pathAlpha, 1.2, now);
    _mist = _mist.retarget(kEaseCurve, t.mist, 3.0, now);
    _motes = _motes.retarget(kEaseCurve, t.motes, 2.0, now);
    _house = _house.retarget(kEaseCurve, t.house, 2.4, now);
    _word = _word.retarget(kEaseCurve, t.word, 2.4, now);
    // Only what the land layers paint.
    _landSettledAt = std::max({kSceneLongAgo, _pasture.endTime(), _waters.endTime(), _pathProgress.endTime(),
                               _pathAlpha.endTime(), _house.endTime()});
    _cache.drop();
}

std::shared_ptr<const PsalmValues> PsalmTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        PsalmFields fields = _targets.toFields();
        fields.glow = _glow.at(now);
        fields.pasture = _pasture.at(now);
        fields.waters = _waters.at(now);
        fields.flockTone = _flockTone.at(now);
        for (qsizetype i = 0; i < _sheep.size(); ++i)
            fields.sheep[i] = _sheep[i].at(now);
        fields.pathProgress = _pathProgress.at(now);
        fields.pathAlpha = _pathAlpha.at(now);
        fields.mist = _mist.at(now);
        fields.motes = _motes.at(now);
        fields.house = _house.at(now);
        fields.word = _word.at(now);
        return fields;
    });
}

} // namespace lectorio
