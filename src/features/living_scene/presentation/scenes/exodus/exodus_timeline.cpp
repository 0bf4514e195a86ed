#include "features/living_scene/presentation/scenes/exodus/exodus_timeline.h"

#include <algorithm>

namespace lectorio {

namespace {

// A fast rise that settles softly.
constexpr EasingCurve kPartingCurve = EasingCurve::cubic(0.22, 0.8, 0.3, 1.0);

} // namespace

ExodusTimeline::ExodusTimeline() : _crest(TimedValue::rest(1)), _targets(SceneState{}, false) {}

void ExodusTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = ExodusTargets(inputs.state, inputs.showWord);
    const ExodusTargets &t = _targets;
    _wind = _wind.retarget(kEaseCurve, t.wind, 2.0, now);
    _parting = _parting.retarget(kPartingCurve, t.parting, 3.0, now);
    _ground = _ground.retarget(kEaseCurve, t.ground, 3.0, now);
    _crest = _crest.retarget(kEaseCurve, t.crest, 1.5, now);
    _pathGlow = _pathGlow.retarget(kEaseCurve, t.pathGlow, 2.0, now);
    _dawn = _dawn.retarget(kEaseCurve, t.dawn, 2.6, now);
    _word = _word.retarget(kEaseCurve, t.word, 2.4, now);
    // Only what the land layers paint.
    _landSettledAt = std::max({kSceneLongAgo, _parting.endTime(), _ground.endTime(), _pathGlow.endTime()});
    _cache.drop();
}

std::shared_ptr<const ExodusValues> ExodusTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        return ExodusFields{_wind.at(now),     _parting.at(now), _ground.at(now), _crest.at(now),
                            _pathGlow.at(now), _dawn.at(now),    _word.at(now)};
    });
}

} // namespace lectorio
