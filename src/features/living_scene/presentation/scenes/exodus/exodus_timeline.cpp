/*
 * Ties each field of the parted sea to its easing span and to the function that gives its target.
 */
#include "features/living_scene/presentation/scenes/exodus/exodus_timeline.h"

namespace lectorio {

namespace {

// A fast rise that settles softly.
constexpr EasingCurve kPartingCurve = EasingCurve::cubic(0.22, 0.8, 0.3, 1.0);

} // namespace

// Targets depend on the state and showWord alone. Walls and ground share the span 3.0, but parting
// alone has kPartingCurve, so the two can differ midway.
ExodusTimeline::ExodusTimeline()
    : EasedFieldsTimeline([](const SceneInputs &inputs) { return ExodusTargets(inputs.state, inputs.showWord); },
                          {{&ExodusFields::wind, 2.0},
                           {&ExodusFields::parting, 3.0, kPartingCurve},
                           {&ExodusFields::ground, 3.0},
                           {&ExodusFields::crest, 1.5},
                           {&ExodusFields::pathGlow, 2.0},
                           {&ExodusFields::dawn, 2.6},
                           {&ExodusFields::word, 2.4}},
                          {&ExodusFields::parting, &ExodusFields::ground, &ExodusFields::pathGlow})
{
}

} // namespace lectorio
