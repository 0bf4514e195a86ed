#pragma once

// The weather's motifs: embers, wind, locusts, manna, rain and hail. Fields
// of particles over the whole scene, each a pure function of its index and
// the time; nothing is drawn while motion is off.

namespace lectorio {

struct MotifBrush;

void paintEmbers(const MotifBrush &brush);
void paintWindMotif(const MotifBrush &brush);
void paintLocusts(const MotifBrush &brush);
void paintManna(const MotifBrush &brush);
// Rain, or hail, by the motif's kind.
void paintRainMotif(const MotifBrush &brush);

// A manna flake's fade in and out over its fall, u in 0..1.
[[nodiscard]] double mannaEnvelope(double u);
// The rain's strength for a scale: heavier with it between 0.2 and 1.
[[nodiscard]] double rainMotifStrength(double alpha, double scale);

} // namespace lectorio
