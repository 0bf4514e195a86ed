#pragma once

// The light an answer throws over the lower scene: a warm sweep for a right
// answer, a rising mist for a wrong one. Drawn by the front layer while the
// scene moves.

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_transform.h"

class QPainter;

namespace lectorio {

inline constexpr double kScenePulseSeconds = 2.3;

struct ScenePulseFrame final {
    ScenePulseKind kind = ScenePulseKind::correct;
    double start = 0; // scene time the pulse arrived

    friend bool operator==(const ScenePulseFrame &, const ScenePulseFrame &) = default;
};

// 0 to 1: rises over 0.66 s, fades by 2.2 s.
[[nodiscard]] double sceneMistStrength(double age);
// The sweep's place, 0 (x −860) to 1 (x 0), settled from 1.6 s.
[[nodiscard]] double sceneSweepTravel(double age);
// The alpha of the sweep's bright line: 0.8 falling to 0.16.
[[nodiscard]] double sceneSweepPeakAlpha(double age);

// The canvas is already in design units; nothing for an age outside 0..2.3 s.
void paintScenePulse(QPainter &canvas, const SceneTransform &transform, ScenePulseKind kind, double age);

} // namespace lectorio
