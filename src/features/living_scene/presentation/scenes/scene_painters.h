#pragma once

// The painters of the common parts of a landscape: sky, sun, rays, warm glow,
// haze, mist, ridges, sprouts, birds and motes. The canvas is already in
// design units; ambient motion is painted only in a moving frame.

#include "features/living_scene/presentation/scenes/landscape_ridges.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_gradients.h"
#include "features/living_scene/presentation/scenes/scene_shapes.h"

#include <QList>
#include <QPainter>

#include <array>
#include <functional>

namespace lectorio {

struct MistBand final {
    double cx, cy, rx, ry;
    double period;
    bool reverse;
};

[[nodiscard]] const std::array<MistBand, 4> &sceneMistBands();
// One white elliptical gradient per mist band, stops 0, 0.55 and 1 at these alphas (the last 0).
[[nodiscard]] std::array<RadialSpec, 4> sceneMistSpecs(double innerAlpha, double middleAlpha);

struct SunOptions final {
    double centerX = 215;
    double haloRadius = 118;
    bool withDisc = true;
};

void paintSky(QPainter &canvas, const SceneFrame &frame, const LinearSpec &sky);
void paintWarmGlow(QPainter &canvas, const SceneFrame &frame, const RadialSpec &glow, const FadedColors *faded,
                   double opacity);
void paintHaze(QPainter &canvas, const SceneFrame &frame, const LinearSpec &haze);
void paintSun(QPainter &canvas, const SceneFrame &frame, const RadialSpec &disc, const FadedColors *faded,
              const RadialSpec &halo, double opacity, double offset, const SunOptions &options = {});
void paintRays(QPainter &canvas, const SceneFrame &frame, const LinearSpec &rays, const FadedColors *faded,
               double opacity, double pivotX = 215);
void paintMistBands(QPainter &canvas, const SceneFrame &frame, const std::array<RadialSpec, 4> &bands, double opacity);
void paintRidge(QPainter &canvas, const SceneFrame &frame, const Ridge &ridge, const LinearSpec &spec,
                const FadedColors *faded = nullptr, double opacity = 1);
void paintSprouts(QPainter &canvas, const QList<Sprout> &sprouts, const QList<double> &growth, const FadedColors *faded,
                  double opacity, int skipShapes = 0);
// Paints through one offscreen image over those bounds (design units) at that
// opacity, so that overlapping shapes fade as one picture.
void paintAsOneLayer(QPainter &canvas, const QRectF &bounds, double opacity,
                     const std::function<void(QPainter &)> &paint);
void paintBirds(QPainter &canvas, const SceneFrame &frame, const FadedColors *faded, double opacity);
void paintMotes(QPainter &canvas, const SceneFrame &frame, double gold);

// What the moving painters above reach in a moving frame, in design units,
// so that a frame can be drawn again where they moved alone.
[[nodiscard]] QRectF sunReach(const SceneFrame &frame, double offset, const SunOptions &options = {});
[[nodiscard]] QRectF raysReach(const SceneFrame &frame, double pivotX = 215);
[[nodiscard]] QRectF mistBandsReach(const SceneFrame &frame);
[[nodiscard]] QRectF birdsReach(const SceneFrame &frame);
[[nodiscard]] QRectF motesReach(const SceneFrame &frame, double gold);

} // namespace lectorio
