/*
 * Turns a scene state into the seven resting values: walls and ground come from tables by beat,
 * while wind, crests, path light and dawn also weigh faded or missed beats.
 */
#include "features/living_scene/presentation/scenes/exodus/exodus_values.h"

#include <algorithm>
#include <array>

namespace lectorio {

namespace {

// The walls and the dry ground follow the beat alone, missed or not.
constexpr std::array<double, kSceneBeatCount> kPartingByBeat{0, 0, 0.28, 0.52, 0.74, 0.90, 0.95, 1.0};
constexpr std::array<double, kSceneBeatCount> kGroundByBeat{0, 0, 0.30, 0.55, 0.80, 1.0, 1.0, 1.0};

} // namespace

ExodusTargets::ExodusTargets(const SceneState &state, bool showWord)
{
    const int b = state.beat;
    // Keeps the table lookups in range: a negative beat reads the first entry, one past the end
    // the last.
    const int index = std::clamp(b, 0, kSceneBeatCount - 1);
    wind = b < 1 ? 0 : state.isFaded(1) ? 0.35 : 1;
    parting = kPartingByBeat[index];
    ground = kGroundByBeat[index];
    crest = _crestDim(state);
    pathGlow = b < 6 ? 0 : state.isFaded(6) ? 0.5 : 1;
    dawn = b < 7 ? 0 : state.isFaded(7) ? 0.5 : 1;
    word = showWord ? 1 : 0;
}

double ExodusTargets::_crestDim(const SceneState &state)
{
    int missed = 0;
    for (int k = 2; k <= 5; ++k)
        missed += state.beat >= k && state.isMissed(k) ? 1 : 0;
    // At beat 4 with beats 2 and 3 missed this is 1 - 2 * 0.45 / 4 = 0.775; all four missed give
    // 0.55.
    return 1 - missed * 0.45 / 4;
}

std::shared_ptr<const ExodusValues> ExodusTargets::toValues() const
{
    return std::make_shared<const ExodusValues>(*this);
}

} // namespace lectorio
