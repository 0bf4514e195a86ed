#pragma once

// The painters of the storm: the sky and its weather, the sea and the ship.
// The canvas is already in design units; the flash curve and the rain are
// shared with the light and weather motifs.

#include "features/living_scene/presentation/scenes/jonah/jonah_shaders.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_values.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <utility>

namespace lectorio {

using FlashKeys = QList<std::pair<double, double>>; // (phase, strength), phases increasing

// The double flash of the bolt and of the whole sky, in a 9-second cycle.
[[nodiscard]] const FlashKeys &boltKeys();
[[nodiscard]] const FlashKeys &skyFlashKeys();
// Piecewise linear between the keys, 0 at and beyond the first and last; keys must not be empty.
[[nodiscard]] double keyframePulse(const FlashKeys &keys, double x);
[[nodiscard]] double boltOpacity(bool moving, double time, double storm);
[[nodiscard]] double weatherStrength(double storm);

struct RainDrop final {
    double delay, length, x, period;
};
inline constexpr int kRainDrops = 42;
[[nodiscard]] RainDrop rainDrop(int i);
// Drops above this y are not drawn; they fade in over the next 205.04 units.
inline constexpr double kRainFadeTop = 335.52;
[[nodiscard]] double rainFade(double y);

void paintJonahBack(QPainter &canvas, const JonahShaders &shaders, const JonahValues &values, const SceneFrame &frame);
void paintJonahWeather(QPainter &canvas, const JonahValues &values, const SceneFrame &frame);
void paintRainAndSpray(QPainter &canvas, const SceneFrame &frame, double strength);

// The sea.
[[nodiscard]] QList<QPointF> parseCrest(const QString &text);
[[nodiscard]] double crestAmplitude(double storm);
[[nodiscard]] int crestLevel(double amplitude);

struct BandGeometry final {
    BandGeometry(const QList<QPointF> &points, double midline, double k);
    QPainterPath fill; // down to y 1500 below the crest
    QPainterPath foam; // the crest alone
    QList<ContourMetrics> foamMetrics;
};
// Built once per band and height level, kept for the run.
[[nodiscard]] const BandGeometry &bandGeometry(int band, double amplitude);
// The shifts of a band that cover the canvas while it drifts up to 430 units left.
[[nodiscard]] QList<double> bandCopies(const SceneTransform &transform);

void paintJonahSea(QPainter &canvas, const JonahShaders &shaders, const JonahValues &values, const SceneFrame &frame);
void paintShip(QPainter &canvas, const JonahShaders &shaders, const SceneFrame &frame, double storm);

} // namespace lectorio
