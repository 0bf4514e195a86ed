/*
 * Paints the garden in passes that run from the sky through the land to the mist and birds in
 * front. Each pass reads its amounts and faded flags from EdenValues, while EdenScene supplies the
 * shaders and the faded palette. The second land pass calls the tree and river painters, and the
 * front pass calls the glints. River and glints share _unroll and the same visibility test, so the
 * glints stay on the water while it grows.
 */
#include "features/living_scene/presentation/scenes/eden/eden_paint.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/eden/eden_scene.h"
#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/scene_painters.h"

namespace lectorio {

namespace {

constexpr QPointF kLifeGlowCenter(168, 624);
constexpr double kLifeGlowRadius = 52;
constexpr double kTreesLayerMargin = 8;
constexpr double kLifePulseSeconds = 5;
constexpr double kStillPulse = 0.55;

// Null stands for the unfaded colours; otherwise the pointer refers to the scene's own palette.
const FadedColors *fadedWhen(bool flag, const EdenScene &scene)
{
    return flag ? &scene.faded() : nullptr;
}

// For each centre line, its contours measured once.
const QList<QList<ContourMetrics>> &glintMetrics()
{
    // A function-local static: the centre lines are measured on the first call, and later frames
    // reuse the result.
    static const QList<QList<ContourMetrics>> metrics = [] {
        QList<QList<ContourMetrics>> all;
        for (const QString &line : edenRiverCenterLines())
            all.push_back(SceneGeometry::metrics(line));
        return all;
    }();
    return metrics;
}

} // namespace

// In each pattern the six dash numbers add up to the one after them (1.5 + 17 + 4 + 26 + 2 + 31 =
// 81.5). Changing one of the six means changing that sum too, or the loop shows a jump.
const std::array<GlintPattern, 2> &edenGlintPatterns()
{
    // Each travels its own length per period, so the dashes loop without a jump.
    static const std::array<GlintPattern, 2> patterns{
        GlintPattern{{{1.5, 17, 4, 26, 2, 31}, 81.5, 5.0, 0.8}, 0, 0},
        GlintPattern{{{3, 23, 1.5, 19, 5, 34}, 85.5, 6.5, 0.55}, 2.5, 1.0},
    };
    return patterns;
}

void paintEdenBack(QPainter &canvas, EdenScene &scene, const EdenValues &v, const SceneFrame &frame)
{
    EdenShaders &s = scene.shaders();
    // Set before the sky and warm shaders are fetched below.
    s.usePlain(frame.plain);
    paintSky(canvas, frame, s.sky());
    paintWarmGlow(canvas, frame, s.warm(), fadedWhen(v.warmthFaded, scene), v.warmth);
    // The rays share their amount and faded flag with the flowers in paintEdenLandB, so both
    // arrive and fade together.
    paintRays(canvas, frame, s.rays, fadedWhen(v.completeFaded, scene), v.complete);
    paintSun(canvas, frame, s.sunDisc, fadedWhen(v.sunFaded, scene), s.sunHalo, v.sun, v.sunLift);
}

void paintEdenLandA(QPainter &canvas, EdenScene &scene, const EdenValues &v, const SceneFrame &frame)
{
    EdenShaders &s = scene.shaders();
    const FadedColors *green = fadedWhen(v.greenFaded, scene);
    paintRidge(canvas, frame, farRidge(), s.farDry);
    // The wet ridge goes over the dry one by the amount v.green, so the land turns green
    // gradually. Only the wet one is given the faded palette.
    paintRidge(canvas, frame, farRidge(), s.farWet, green, v.green);
    paintHaze(canvas, frame, s.haze);
    paintRidge(canvas, frame, midRidge(), s.midDry);
    paintRidge(canvas, frame, midRidge(), s.midWet, green, v.green);
    paintSprouts(canvas, edenFarPlants(), v.farPlants, fadedWhen(v.plantsFaded, scene), v.plants);
}

void paintEdenLifeGlow(QPainter &canvas, EdenScene &scene, const EdenValues &v, const SceneFrame &frame)
{
    if (v.treeOfLife <= 0 || v.trees <= 0)
        return;
    // A still frame holds 0.55; in motion, a bounce of 0 gives that same value and a bounce of 1
    // gives full strength.
    const double pulse = frame.moving ? kStillPulse + 0.45 * bounce(frame.time, kLifePulseSeconds) : kStillPulse;
    const QPointF origin = edenTreeOfLife().origin();
    canvas.save();
    // Scaling about the tree's origin keeps that point fixed, so the glow grows with the tree: at
    // 0.5 its radius is 26 and its centre lies halfway to the origin.
    canvas.translate(origin);
    canvas.scale(v.treeOfLife, v.treeOfLife);
    canvas.translate(-origin);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(*scene.shaders().lifeGlow.build(fadedWhen(v.treesFaded, scene), pulse * v.trees));
    canvas.drawEllipse(kLifeGlowCenter, kLifeGlowRadius, kLifeGlowRadius);
    canvas.restore();
}

void _paintTrees(QPainter &canvas, EdenScene &scene, const EdenValues &v)
{
    const double o = v.trees;
    if (o <= 0)
        return;
    const FadedColors *faded = fadedWhen(v.treesFaded, scene);
    // Paints both trees at full opacity onto whichever painter it is given, so the direct and the
    // layered route draw the same picture.
    const auto paint = [&](QPainter &onto) {
        // The tree of life's glow disc is the glow layer's.
        paintSprouts(onto, {edenTreeOfLife()}, {v.treeOfLife}, faded, 1, 1);
        paintSprouts(onto, {edenTreeOfKnowledge()}, {v.treeOfKnowledge}, faded, 1);
    };
    if (o >= 1) {
        paint(canvas);
        return;
    }
    // Fading each tree separately would let one show through the other where they overlap; one
    // layer fades them as a single picture. Its rectangle covers both trees with 8 units to spare
    // on each side.
    const QRectF both = edenTreeOfLife()
                            .bounds()
                            .united(edenTreeOfKnowledge().bounds())
                            .adjusted(-kTreesLayerMargin, -kTreesLayerMargin, kTreesLayerMargin, kTreesLayerMargin);
    paintAsOneLayer(canvas, both, o, paint);
}

// Changes the canvas without saving it, so callers wrap it in save and restore. The top of the
// river stays put: at progress 0.5 a point 100 units below it lands 50 below. Callers return early
// at 0, where the scale would flatten everything.
void _unroll(QPainter &canvas, double progress)
{
    const QRectF &bounds = edenRiverBounds();
    const QPointF source(bounds.center().x(), bounds.top());
    canvas.translate(source);
    canvas.scale(1, progress);
    canvas.translate(-source);
}

void paintEdenRiverBody(QPainter &canvas, EdenScene &scene, const EdenValues &v)
{
    if (v.river <= 0 || v.riverAlpha <= 0)
        return;
    // The opacity is built into the brush, which the outlines and the pool share.
    const auto fill = scene.shaders().river.build(fadedWhen(v.riverFaded, scene), v.riverAlpha);
    canvas.save();
    _unroll(canvas, v.river);
    for (const QString &outline : edenRiverOutlines())
        canvas.fillPath(SceneGeometry::path(outline), *fill);
    // The pool where the four heads leave the stem.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(*fill);
    // Drawn before the restore, so the pool moves down with the unrolling river.
    canvas.drawEllipse(QPointF(212, 783), 20, 5.5);
    canvas.restore();
}

void paintEdenLandB(QPainter &canvas, EdenScene &scene, const EdenValues &v, const SceneFrame &frame)
{
    EdenShaders &s = scene.shaders();
    _paintTrees(canvas, scene, v);
    // The near ridge covers the trees' feet.
    paintRidge(canvas, frame, nearRidge(), s.nearDry);
    paintRidge(canvas, frame, nearRidge(), s.nearWet, fadedWhen(v.greenFaded, scene), v.green);
    paintSprouts(canvas, edenNearPlants(), v.nearPlants, fadedWhen(v.plantsFaded, scene), v.plants);
    paintEdenRiverBody(canvas, scene, v);
    paintSprouts(canvas, edenFlowers(), v.flowers, fadedWhen(v.completeFaded, scene), v.complete);
}

void paintEdenGlints(QPainter &canvas, const SceneFrame &frame, const EdenValues &v, const FadedColors &palette)
{
    if (v.river <= 0 || v.riverAlpha <= 0)
        return;
    // Starts opaque; the pen below sets the real alpha, for example 0.8 × 0.5 = 0.4 for the first
    // pattern on a half-visible river.
    const quint32 white = v.riverFaded ? palette.of(0xFFFFFFFF) : 0xFFFFFFFF;
    canvas.save();
    _unroll(canvas, v.river);
    for (const GlintPattern &glints : edenGlintPatterns()) {
        const DashPattern &pattern = glints.dashes;
        // A still frame keeps the phase at 0, so the dashes are drawn but do not travel.
        const double phase = frame.moving ? cyclePhase(pattern.period, frame.time) * pattern.travel : 0;
        QPen pen(QColor::fromRgba(withAlpha(white, pattern.strength * v.riverAlpha)), 1.1);
        pen.setCapStyle(Qt::RoundCap);
        canvas.save();
        // The inner save keeps this offset from adding to the next pattern's. It follows _unroll,
        // so dy is squeezed along with the river.
        canvas.translate(glints.dx, glints.dy);
        for (const QList<ContourMetrics> &line : glintMetrics())
            for (const ContourMetrics &contour : line)
                strokeDashes(canvas, contour, pattern, pen, phase);
        canvas.restore();
    }
    canvas.restore();
}

void paintEdenFront(QPainter &canvas, EdenScene &scene, const EdenValues &v, const SceneFrame &frame)
{
    paintMistBands(canvas, frame, scene.shaders().mist, v.mist);
    // Comes after the mist bands, so the glints lie over the mist.
    paintEdenGlints(canvas, frame, v, scene.faded());
    paintMotes(canvas, frame, v.moteGold);
    paintBirds(canvas, frame, fadedWhen(v.birdsFaded, scene), v.birds);
}

} // namespace lectorio
