#pragma once

// Things of worship and office: the harp with trembling strings, the
// potter's wheel, the throne over the sea of glass, and an open scroll.

namespace lectorio {

struct MotifBrush;

void paintHarp(const MotifBrush &brush);
void paintPotter(const MotifBrush &brush);
void paintThrone(const MotifBrush &brush);
void paintScroll(const MotifBrush &brush);

// The quiver of string i's top end: 0 when still.
[[nodiscard]] double harpStringQuiver(int string, double time, bool moving);
// The potter's spin angle (0 when still) and the clay's height factor (1 when still).
[[nodiscard]] double potterSpin(double time, bool moving);
[[nodiscard]] double potterClayHeight(double time, bool moving);
// The throne's lamps and glow: 1 when still.
[[nodiscard]] double throneLampPulse(double time, bool moving);

} // namespace lectorio
