#pragma once

// The parted sea's values: its resting targets for a scene state, and the
// values at one clock time that its painters read (the same seven numbers).

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/presentation/scenes/scene.h"

namespace lectorio {

struct ExodusFields {
    double wind = 0;     // strength of the wind streaks
    double parting = 0;  // the walls' height over the horizon, 0 flat to 1 full
    double ground = 0;   // the dry path's opacity
    double crest = 1;    // brightness of the crests, wall streaks and spray
    double pathGlow = 0; // the light strip along the path
    double dawn = 0;     // the warm horizon glow of the morning watch
    double word = 0;

    friend bool operator==(const ExodusFields &, const ExodusFields &) = default;
};

using ExodusValues = FieldValues<ExodusFields>;

struct ExodusTargets final : ExodusFields {
    ExodusTargets(const SceneState &state, bool showWord);
    // Each missed beat among 2 to 5 already reached dims the crests by 0.1125.
    [[nodiscard]] static double _crestDim(const SceneState &state);
    [[nodiscard]] std::shared_ptr<const ExodusValues> toValues() const;
};

} // namespace lectorio
