#pragma once

// The living things of the pasture, drawn on a canvas already in design
// units: the flock of seven sheep, reed clumps that sway, ripples drifting on
// the pond and warm motes rising in the evening air. The flock motif draws
// its sheep with the same painter, and the embers motif its motes.

#include "features/living_scene/application/scene_colors.h"

#include <QList>
#include <QPainter>
#include <QRectF>

#include <array>

namespace lectorio {

struct SceneFrame;

struct Sheep final {
    double x, y;          // the body's centre; the feet stand 10.5 × scale below it
    double scale;         // sheep units to design units
    double period, phase; // of the head's movement, seconds
    bool far;             // stands on the middle hill
    bool lying;           // no legs, the head swaying gently
    double delay;         // after its beat, before it grows in
};

[[nodiscard]] const std::array<Sheep, 7> &psalmFlock();

struct Reeds final {
    QString outline;
    double pivotX, baseY; // the clump sways about this point
    double strokeWidth;
    quint32 color;
    double period, phase;
};

[[nodiscard]] const QList<Reeds> &psalmCornerReeds();
[[nodiscard]] const QList<Reeds> &psalmPondReeds();

// The head's angle in degrees (positive lowers it): a standing sheep grazes
// only between 35 % and 65 % of its cycle; a lying one sways gently.
[[nodiscard]] double sheepHeadAngle(const Sheep &sheep, const SceneFrame &frame);
// Grows about the feet; materialise blends each colour in from the grass tint.
void paintSheep(QPainter &canvas, const Sheep &sheep, const FadedColors *faded, double headAngle, double growth,
                double materialise);
// The sheep of one group (the far ones or the near ones), each at its growth.
void paintFlock(QPainter &canvas, const SceneFrame &frame, const QList<double> &growth, const FadedColors *faded,
                bool far, double materialise);
[[nodiscard]] QRectF _oval(double cx, double cy, double rx, double ry);
void paintReeds(QPainter &canvas, const SceneFrame &frame, const QList<Reeds> &reeds, const FadedColors *faded,
                double opacity);
void paintRipples(QPainter &canvas, const SceneFrame &frame, double strength);

// A warm mote's life at that point of its cycle: in over the first fifth, then out.
[[nodiscard]] double warmMoteLife(double p);
void paintWarmMotes(QPainter &canvas, const SceneFrame &frame, double strength);

} // namespace lectorio
