#pragma once

// Built and laid-out things of the recipe scenes: a city climbing in three
// steps, the tomb with its stone rolled aside (lit when open), one cross or
// three, a row of columns under a lintel, the ladder reaching to heaven and
// the river of life unrolling from its source.

namespace lectorio {

struct MotifBrush;

void paintCity(const MotifBrush &brush);
void paintTomb(const MotifBrush &brush);
void paintCross(const MotifBrush &brush);
void paintColumns(const MotifBrush &brush);
void paintLadder(const MotifBrush &brush);
void paintRiverMotif(const MotifBrush &brush);

[[nodiscard]] int cityBuildingCount(int n);
[[nodiscard]] int columnCount(int n);
// A window's strength: lit windows breathe only in a moving dark scene.
[[nodiscard]] double cityWindowStrength(int building, double time, bool dark, bool moving);

} // namespace lectorio
