#include "features/living_scene/presentation/scenes/exodus/exodus_timeline.h"

namespace lectorio {

namespace {

// A fast rise that settles softly.
constexpr EasingCurve kPartingCurve = EasingCurve::cubic(0.22, 0.8, 0.3, 1.0);

} // namespace

ExodusTimeline::ExodusTimeline()
    : _eased({{&ExodusFields::wind, 2.0},
              {&ExodusFields::parting, 3.0, kPartingCurve},
              {&ExodusFields::ground, 3.0},
              {&ExodusFields::crest, 1.5},
              {&ExodusFields::pathGlow, 2.0},
              {&ExodusFields::dawn, 2.6},
              {&ExodusFields::word, 2.4}}),
      _targets(SceneState{}, false)
{
}

void ExodusTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = ExodusTargets(inputs.state, inputs.showWord);
    _eased.retarget(_targets, now);
    // Only what the land layers paint.
    _landSettledAt = _eased.settledAt({&ExodusFields::parting, &ExodusFields::ground, &ExodusFields::pathGlow});
    _cache.drop();
}

std::shared_ptr<const ExodusValues> ExodusTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        ExodusFields fields;
        _eased.write(fields, now);
        return fields;
    });
}

} // namespace lectorio
