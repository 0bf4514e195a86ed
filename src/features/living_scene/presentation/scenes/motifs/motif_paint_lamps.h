#pragma once

// The lit motifs of worship and guidance: the altar with its fire and smoke,
// the seven-branched lampstand, an oil lamp and the pillar of cloud (of fire
// for variant 1).

namespace lectorio {

struct MotifBrush;

void paintAltar(const MotifBrush &brush);
void paintLampstand(const MotifBrush &brush);
void paintLamp(const MotifBrush &brush);
void paintCloudPillar(const MotifBrush &brush);

// Puff i of the pillar from the bottom up: its sway (0 when still), height and radius.
struct PillarPuff final {
    double x, y, radius;
};
[[nodiscard]] PillarPuff pillarPuff(int puff, double time, bool moving);

} // namespace lectorio
