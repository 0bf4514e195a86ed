/*
 * Turns answered beats into storm strength and packs it as scene values.
 */
#include "features/living_scene/presentation/scenes/jonah/jonah_values.h"

#include <algorithm>

namespace lectorio {

double stormIntensity(const SceneState &state)
{
    double calmed = 0;
    // Beats past 7 add nothing. At beat 3 with beat 2 missed, calmed is 2.5 and the storm 1 - 2.5
    // / 7, about 0.64.
    for (int k = 1; k <= std::min(state.beat, 7); ++k)
        calmed += state.missed.contains(k) ? 0.5 : 1.0;
    return std::clamp(1 - calmed / 7, 0.0, 1.0);
}

JonahTargets::JonahTargets(const SceneInputs &inputs)
    : storm(stormIntensity(inputs.state)), word(inputs.showWord ? 1 : 0)
{
}

std::shared_ptr<const JonahValues> JonahTargets::toValues() const
{
    return std::make_shared<const JonahValues>(storm, word);
}

} // namespace lectorio
