/*
 * Retargets the storm and word curves on each apply and reads both through a cache.
 */
#include "features/living_scene/presentation/scenes/jonah/jonah_timeline.h"

#include "features/living_scene/application/easing_curve.h"

namespace lectorio {

void JonahTimeline::apply(const SceneInputs &inputs, double now)
{
    const JonahTargets targets(inputs);
    _storm = _storm.retarget(kEaseCurve, targets.storm, 3.0, now);
    _word = _word.retarget(kEaseCurve, targets.word, 2.4, now);
    // A value cached for this same moment would still come from the old curves.
    _cache.drop();
}

std::shared_ptr<const JonahValues> JonahTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] { return JonahValues(_storm.at(now), _word.at(now)); });
}

} // namespace lectorio
