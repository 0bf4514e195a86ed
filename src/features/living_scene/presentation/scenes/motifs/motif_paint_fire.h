#pragma once

// Fire: one flame standing on the origin, its warm glow, the fire motif (the
// burning bush, the furnace or an open fire) and a column of smoke. Flames
// and glows are also the sword's, the altar's and the lamps'.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

namespace lectorio {

// Still: no flicker (1) and no lean (0).
struct FlameSway final {
    double flicker = 1;
    double lean = 0;
};

[[nodiscard]] FlameSway flameSway(double time, double phase, bool moving);
// 1 when still.
[[nodiscard]] double fireGlowPulse(double time, bool moving);

enum class FireForm { bush, furnace, open };
[[nodiscard]] FireForm fireForm(int variant);

// A puff of smoke at its phase: centre, radius and opacity factor.
struct SmokePuff final {
    double x, y, radius, opacity;
};
[[nodiscard]] double smokePhase(int puff, double time, bool moving);
[[nodiscard]] SmokePuff smokePuff(int puff, double phase);

// On the current origin, pointing up; no transform of its own.
void paintFlame(const MotifBrush &brush, double width, double height, double phase);
void paintFireGlow(const MotifBrush &brush, double radius, double strength = 0.55);

MotifPaint paintFire, paintSmoke;

} // namespace lectorio
