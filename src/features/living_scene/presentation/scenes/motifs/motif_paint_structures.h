#pragma once

// Built things of the recipe scenes: a crenellated wall (whole, gapped or
// broken), a camp of tents whose doors glow at night, the stepped tower, a
// sailing boat (with a lantern for variant 1) and the ark.

#include "features/living_scene/presentation/scenes/motifs/motif_painter.h"

#include <QList>

#include <utility>

namespace lectorio {

// The boat's outlines in motif units; the storm's ship draws the same hull and sail.
inline constexpr const char *kBoatStaysPath = "M0,-52 L-34,-4 M0,-52 L34,-4";
inline constexpr const char *kBoatYardPath = "M-17,-45 L19,-47";
inline constexpr const char *kBoatSailPath = "M-15,-43 C-4,-36 7,-31 17,-45 L15,-15 C5,-19 -5,-17 -15,-13 Z";
inline constexpr const char *kBoatHullPath = "M-36,-2 L36,-2 C32,8 24,13 0,14 C-24,13 -32,8 -36,-2 Z";

MotifPaint paintWallMotif, paintTents, paintTower, paintBoat, paintArk;

// The wall's segments (start, length) of a variant, and how many merlons a segment carries.
[[nodiscard]] QList<std::pair<double, double>> wallSegments(int variant);
[[nodiscard]] int merlonCount(double length);
[[nodiscard]] int tentCount(int n);
// A tent door's strength: 0.9 unless it flickers in a moving night.
[[nodiscard]] double tentDoorStrength(int tent, double time, bool dark, bool moving);
// Rocking in degrees, level when still.
[[nodiscard]] double boatRock(double time, bool moving);
[[nodiscard]] double arkRock(double time, bool moving);

} // namespace lectorio
