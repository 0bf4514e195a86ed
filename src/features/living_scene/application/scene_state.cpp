/*
 * Turns answers into scene growth: beatFor places an answer count on the beats, and recordAnswer
 * builds each new state from the last without changing it.
 */
#include "features/living_scene/application/scene_state.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

int beatFor(int answered, int total)
{
    if (total < 1)
        return 0;
    // With 10 questions, 3 answers give 2.1 and so beat 2; the cap matters once answered exceeds
    // total.
    const double exact = double(answered) * 7.0 / double(total);
    return int(std::min<long>(std::lround(exact), kSceneBeatCount - 1));
}

SceneState SceneState::recordAnswer(bool correct, int total) const
{
    SceneState next{.beat = beatFor(answered + 1, total), .missed = missed, .answered = answered + 1};
    // Answering 1 of 3 moves from beat 0 to 2, so a wrong answer misses 1 and 2. If the beat does
    // not move, nothing is added.
    if (!correct)
        for (int reached = beat + 1; reached <= next.beat; ++reached)
            next.missed.insert(reached);
    return next;
}

bool SceneState::isFaded(int b) const
{
    return b <= beat && isMissed(b);
}

int SceneState::fadedCount() const
{
    return int(std::count_if(missed.cbegin(), missed.cend(), [this](int b) { return b <= beat; }));
}

size_t qHash(const SceneState &state, size_t seed)
{
    // Equal sets can iterate in different orders, so the beats are combined by a hash that ignores
    // order.
    return qHashMulti(seed, state.beat, state.answered,
                      qHashRangeCommutative(state.missed.cbegin(), state.missed.cend()));
}

size_t qHash(const ScenePulse &pulse, size_t seed)
{
    return qHashMulti(seed, int(pulse.kind), pulse.sequence);
}

size_t qHash(const SceneInputs &inputs, size_t seed)
{
    return qHashMulti(seed, qHash(inputs.state), inputs.showWord);
}

} // namespace lectorio
