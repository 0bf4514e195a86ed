#pragma once

// The ambient timing behind every sway, drift, flap and flicker of the living
// scenes, as pure functions of scene time.

namespace lectorio {

// How far through its period a cycle is, in [0, 1), also before its delay.
[[nodiscard]] double cyclePhase(double period, double time, double delay = 0);
// Eases from 0 to 1 and back once per period.
[[nodiscard]] double bounce(double time, double period);
// Eases out in one period and back in the next; reverse starts from the other end.
[[nodiscard]] double alternate(double period, double time, double delay = 0, bool reverse = false);
// A wing's vertical scale, beating between 1 and 0.35 every 0.9 seconds.
[[nodiscard]] double wingScaleY(double time);

} // namespace lectorio
