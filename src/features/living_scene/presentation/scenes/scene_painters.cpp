/*
 * Paints the shared parts of a landscape and works out the rectangles that the moving ones touch.
 * The moving painters derive their motion from frame.time, and the reach functions repeat the same
 * formulas, so a change to a motion, a size or an offset must be made in both. Path shapes come
 * from SceneGeometry and most brushes from gradient specs, which cache what they build. Each
 * painter leaves the canvas state as it found it, so one can follow another without inheriting a
 * transform or a pen. Sprouts below full opacity take a detour through an offscreen layer.
 */
#include "features/living_scene/presentation/scenes/scene_painters.h"

#include "features/living_scene/application/easing_curve.h"
#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QImage>
#include <QPaintDevice>
#include <QPen>
#include <QRadialGradient>
#include <QStringList>
#include <QTransform>

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kHazeTop = 570;
constexpr double kHazeBottom = 720;
constexpr double kSunCenterY = 650;
constexpr double kSunDiscRadius = 33;
// Must match the first point of the ray paths, (215, 592), or the rays would turn about a spot off
// their apex.
constexpr double kRayApexY = 592;
// The bounds of a stroked path leave out its line width, so the layer needs this room or strokes
// would be cut off at its border.
constexpr double kSproutLayerMargin = 8;
constexpr quint32 kBirdColor = 0xFF6B6150;
constexpr double kBirdStroke = 1.5;

// The horizontal place has no field because it follows from the phase; y is the top of the box
// that w and h span.
struct Bird {
    double y, w, h, period, delay;
};

struct Mote {
    double x, y, size, period, delay;
};

const QStringList &rayPaths()
{
    static const QStringList paths{
        QStringLiteral("M215,592 L118,300 L146,300 Z"), QStringLiteral("M215,592 L184,286 L204,286 Z"),
        QStringLiteral("M215,592 L228,286 L248,286 Z"), QStringLiteral("M215,592 L286,300 L314,300 Z"),
        QStringLiteral("M215,592 L40,410 L60,392 Z"),   QStringLiteral("M215,592 L372,392 L392,410 Z"),
    };
    return paths;
}

// Drawn for a box of 16 by 9, which is why the painter and birdsReach scale by w / 16 and h / 9.
const QString &birdPath()
{
    static const QString path = QStringLiteral("M1,2 Q4.5,1 8,6 Q11.5,1 15,2");
    return path;
}

constexpr Bird kBirds[] = {
    {478, 16, 9, 38, -4},
    {506, 13, 7, 46, -21},
    {534, 14, 8, 34, -13},
    {560, 11, 6, 52, -33},
};

constexpr Mote kMotes[] = {
    {28, 700, 3, 10, -1},   {64, 760, 4, 13, -7},  {98, 640, 3, 9, -3},    {126, 820, 5, 14, -11},
    {158, 700, 3, 11, -5},  {190, 860, 4, 12, -2}, {224, 660, 3, 10, -8},  {252, 780, 4, 15, -4},
    {284, 720, 5, 12, -10}, {318, 880, 3, 9, -6},  {346, 650, 4, 13, -12}, {378, 800, 3, 11, -9},
    {404, 740, 4, 14, -3},  {44, 900, 3, 10, -7},  {210, 900, 4, 12, -1},  {360, 690, 3, 11, -5},
};

// QPainter applies the latest call to a point first: the centre moves to the origin, the scale
// acts there, and the centre moves back, so it alone stays fixed. The change stays on the canvas,
// so callers wrap this in save and restore.
void scaleAbout(QPainter &canvas, QPointF center, double sx, double sy)
{
    canvas.translate(center);
    canvas.scale(sx, sy);
    canvas.translate(-center);
}

// Paints each sprout at its own growth, scaled about its bottom centre so that it rises from the
// ground. A growth list shorter than the sprout list reads as 0 through value(), which leaves the
// remaining sprouts out. The first skipShapes shapes of every sprout are passed over; a sprout
// with no more shapes than that paints nothing.
void paintSproutShapes(QPainter &canvas, const QList<Sprout> &sprouts, const QList<double> &growth,
                       const FadedColors *faded, int skipShapes)
{
    for (qsizetype i = 0; i < sprouts.size(); ++i) {
        const double g = growth.value(i);
        if (g <= 0)
            continue;
        const Sprout &sprout = sprouts[i];
        canvas.save();
        scaleAbout(canvas, sprout.origin(), g, g);
        const ShapeList &shapes = sprout.shapes();
        for (qsizetype s = skipShapes; s < shapes.size(); ++s)
            shapes[s]->paint(canvas, QColor::fromRgba(fadedOr(faded, shapes[s]->color())));
        canvas.restore();
    }
}

} // namespace

const std::array<MistBand, 4> &sceneMistBands()
{
    static const std::array<MistBand, 4> bands{{
        {140, 650, 210, 15, 22, false},
        {300, 708, 230, 18, 30, true},
        {110, 796, 250, 22, 26, false},
        {330, 874, 220, 20, 34, true},
    }};
    return bands;
}

// The specs keep the order of sceneMistBands, since paintMistBands pairs spec i with band i. The
// first gradient spans x from 140 - 210 = -70 to 350 and reaches alpha 0 at the rim of the ellipse
// painted with it, so no edge shows.
std::array<RadialSpec, 4> sceneMistSpecs(double innerAlpha, double middleAlpha)
{
    const auto &bands = sceneMistBands();
    const QList<quint32> colors{withAlpha(0xFFFFFFFF, innerAlpha), withAlpha(0xFFFFFFFF, middleAlpha),
                                withAlpha(0xFFFFFFFF, 0)};
    const QList<double> stops{0, 0.55, 1};
    auto spec = [&](const MistBand &band) {
        return RadialSpec::ellipse(band.cx, band.cy, band.rx, band.ry, colors, stops);
    };
    return {spec(bands[0]), spec(bands[1]), spec(bands[2]), spec(bands[3])};
}

void paintSky(QPainter &canvas, const SceneFrame &frame, const LinearSpec &sky)
{
    canvas.fillRect(frame.transform.designViewport(), *sky.build());
}

// The glow needs at least one colour, as the last one decides the area: if it is not fully
// transparent, the whole viewport is filled.
void paintWarmGlow(QPainter &canvas, const SceneFrame &frame, const RadialSpec &glow, const FadedColors *faded,
                   double opacity)
{
    if (opacity <= 0)
        return;
    QRectF area = frame.transform.designViewport();
    // Beyond its circle a glow that fades out paints nothing: leave those pixels alone.
    if (qAlpha(glow.colors().back()) == 0)
        area = area.intersected(glow.reach());
    canvas.fillRect(area, *glow.build(faded, opacity));
}

void paintHaze(QPainter &canvas, const SceneFrame &frame, const LinearSpec &haze)
{
    const SceneTransform &t = frame.transform;
    canvas.fillRect(QRectF(QPointF(t.leftEdge(), kHazeTop), QPointF(t.rightEdge(), kHazeBottom)), *haze.build());
}

// The offset shifts halo and disc together along y. Only the halo breathes: with bounce at 1 a
// radius of 118 grows to 118 * 1.07 = 126.26.
void paintSun(QPainter &canvas, const SceneFrame &frame, const RadialSpec &disc, const FadedColors *faded,
              const RadialSpec &halo, double opacity, double offset, const SunOptions &options)
{
    const QPointF center(options.centerX, kSunCenterY);
    const double breath = frame.moving ? 1 + 0.07 * bounce(frame.time, 7) : 1;
    canvas.save();
    canvas.translate(0, offset);
    canvas.setPen(Qt::NoPen);
    canvas.save();
    scaleAbout(canvas, center, breath, breath);
    canvas.setBrush(*halo.build(faded, opacity));
    canvas.drawEllipse(center, options.haloRadius, options.haloRadius);
    // Drops the breathing scale but keeps the offset, so the disc below is drawn at its constant
    // radius.
    canvas.restore();
    if (options.withDisc) {
        canvas.setBrush(*disc.build(faded, opacity));
        canvas.drawEllipse(center, kSunDiscRadius, kSunDiscRadius);
    }
    canvas.restore();
}

void paintRays(QPainter &canvas, const SceneFrame &frame, const LinearSpec &rays, const FadedColors *faded,
               double opacity, double pivotX)
{
    if (opacity <= 0)
        return;
    // Degrees, centred on the upright position: a bounce of 0 gives -2.5, 0.5 gives 0 and 1 gives
    // 2.5.
    const double sway = frame.moving ? bounce(frame.time, 20) * 5 - 2.5 : 0;
    // The spec itself keeps the brush alive once the returned pointer is gone. The reference holds
    // as long as the same spec is not built with another key before the loop ends.
    const QBrush &brush = *rays.build(faded, opacity);
    canvas.save();
    // The rotation happens about the apex in path coordinates, and this shift then moves the
    // turned rays sideways, so the apex lands on (pivotX, 592) whatever the sway.
    canvas.translate(pivotX - 215, 0);
    canvas.translate(215, kRayApexY);
    canvas.rotate(sway);
    canvas.translate(-215, -kRayApexY);
    for (const QString &ray : rayPaths())
        canvas.fillPath(SceneGeometry::path(ray), brush);
    canvas.restore();
}

void paintMistBands(QPainter &canvas, const SceneFrame &frame, const std::array<RadialSpec, 4> &bands, double opacity)
{
    canvas.save();
    canvas.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const MistBand &band = sceneMistBands()[i];
        // The band swings around its resting place: alternate at 0 gives -26, at 1 gives 26.
        // Moving the canvas carries the gradient along with the ellipse, so the cached brush
        // serves every drift.
        const double drift = frame.moving ? alternate(band.period, frame.time, 0, band.reverse) * 52 - 26 : 0;
        canvas.save();
        canvas.translate(drift, 0);
        canvas.setBrush(*bands[i].build(nullptr, opacity));
        canvas.drawEllipse(QPointF(band.cx, band.cy), band.rx, band.ry);
        canvas.restore();
    }
    canvas.restore();
}

// Works on a copy of the cached path, so the added rectangles never reach SceneGeometry's own.
// They carry the land from the ridge's edge heights out past the sides of the view, one unit
// beyond, so that their outer edges stay out of sight.
void paintRidge(QPainter &canvas, const SceneFrame &frame, const Ridge &ridge, const LinearSpec &spec,
                const FadedColors *faded, double opacity)
{
    if (opacity <= 0)
        return;
    // One path with its extensions, so that no seam shows where they meet.
    QPainterPath land = SceneGeometry::path(ridge.path);
    const SceneTransform &t = frame.transform;
    const double bottom = kSceneDesignHeight + t.extendBottom();
    if (t.dx / t.scale > 0)
        land.addRect(QRectF(QPointF(t.leftEdge() - 1, ridge.leftY), QPointF(0, bottom)));
    if (t.extendRight() > 0)
        land.addRect(QRectF(QPointF(kSceneDesignWidth, ridge.rightY), QPointF(t.rightEdge() + 1, bottom)));
    // Under the odd-even rule, areas covered twice in the same direction would turn into holes;
    // winding keeps them filled.
    land.setFillRule(Qt::WindingFill);
    canvas.fillPath(land, *spec.build(faded, opacity));
}

void paintSprouts(QPainter &canvas, const QList<Sprout> &sprouts, const QList<double> &growth, const FadedColors *faded,
                  double opacity, int skipShapes)
{
    if (opacity <= 0 || sprouts.isEmpty())
        return;
    // At full opacity nothing shows through, so the shapes go straight to the canvas and the cost
    // of a layer is spared.
    if (opacity >= 1) {
        canvas.save();
        paintSproutShapes(canvas, sprouts, growth, faded, skipShapes);
        canvas.restore();
        return;
    }
    // Per-shape opacity would darken overlaps: the group fades as one image.
    QRectF united = sprouts.front().bounds();
    for (const Sprout &sprout : sprouts)
        united = united.united(sprout.bounds());
    // The layer is sized from full-grown bounds, not from the current growth.
    united.adjust(-kSproutLayerMargin, -kSproutLayerMargin, kSproutLayerMargin, kSproutLayerMargin);
    paintAsOneLayer(canvas, united, opacity,
                    [&](QPainter &group) { paintSproutShapes(group, sprouts, growth, faded, skipShapes); });
}

// The callback draws in the same design units as on the canvas. Its painter takes over only the
// render hints and the world transform; pen, brush and clip start at their defaults.
void paintAsOneLayer(QPainter &canvas, const QRectF &bounds, double opacity,
                     const std::function<void(QPainter &)> &paint)
{
    const QTransform world = canvas.worldTransform();
    const QPaintDevice *device = canvas.device();
    // Rounded outwards to whole units, then cut to the device, so that no memory goes to parts
    // outside it. An empty result also skips the callback.
    const QRect area =
        world.mapRect(bounds).toAlignedRect().intersected(QRect(0, 0, device->width(), device->height()));
    if (area.isEmpty())
        return;
    const qreal ratio = device->devicePixelRatioF();
    // The image holds physical pixels: an area of 100 by 50 at ratio 2 needs 200 by 100. Its
    // contents start undefined, hence the transparent fill below.
    QImage layer((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter group(&layer);
        group.setRenderHints(canvas.renderHints());
        // The world transform acts first and the shift second, so what would land on the area's
        // top left corner lands on the layer's origin.
        group.setWorldTransform(world * QTransform::fromTranslate(-area.x(), -area.y()));
        paint(group);
    }
    canvas.save();
    // The layer already holds transformed content, so drawing it under the old transform would
    // apply that twice. The block above has closed the layer's painter by now.
    canvas.resetTransform();
    canvas.setOpacity(canvas.opacity() * opacity);
    canvas.drawImage(area.topLeft(), layer);
    canvas.restore();
}

void paintBirds(QPainter &canvas, const SceneFrame &frame, const FadedColors *faded, double opacity)
{
    if (!frame.moving || opacity <= 0)
        return;
    const QPen pen(QColor::fromRgba(dim(fadedOr(faded, kBirdColor), opacity)), kBirdStroke, Qt::SolidLine, Qt::RoundCap,
                   Qt::RoundJoin);
    const QPainterPath &shape = SceneGeometry::path(birdPath());
    const double wing = wingScaleY(frame.time);
    canvas.save();
    canvas.setPen(pen);
    // The path is open, and with a brush set drawPath would fill it as if closed.
    canvas.setBrush(Qt::NoBrush);
    for (const Bird &bird : kBirds) {
        const double phase = cyclePhase(bird.period, frame.time, bird.delay);
        canvas.save();
        // Read from the last call up: the shape is scaled to w by h, its wings are squeezed about
        // the line at 0.6 of its height, and the bird is put in place. A phase of 0 puts its left
        // edge at x = -40, a phase of 1 at 480. The stroke shrinks with the bird, too.
        canvas.translate(phase * 520 - 40 + bird.w / 2, bird.y + 0.6 * bird.h);
        canvas.scale(1, wing);
        canvas.translate(-bird.w / 2, -0.6 * bird.h);
        canvas.scale(bird.w / 16, bird.h / 9);
        canvas.drawPath(shape);
        canvas.restore();
    }
    canvas.restore();
}

void paintMotes(QPainter &canvas, const SceneFrame &frame, double gold)
{
    if (!frame.moving)
        return;
    const quint32 core = mixColor(0xFFFFFFFF, 0xFFF7CE80, gold);
    const quint32 glow = mixColor(0xFFFFFFFF, 0xFFFAD68C, gold);
    canvas.save();
    canvas.setPen(Qt::NoPen);
    for (const Mote &mote : kMotes) {
        const double phase = cyclePhase(mote.period, frame.time, mote.delay);
        // Rises to 0.9 over the first 0.15 of the phase, then falls evenly to 0 at the end: phases
        // 0.075 and 0.575 both give 0.45.
        const double life = phase < 0.15 ? 0.9 * phase / 0.15 : 0.9 * (1 - (phase - 0.15) / 0.85);
        if (life <= 0)
            continue;
        const double r = mote.size / 2;
        const QPointF center(mote.x + r, mote.y + r - 150 * phase);
        const double inner = gold + 2 + r;
        // The halo is even up to inner and fades out at outer. With size 4 and gold 0, r is 2,
        // inner 4 and outer 10, so the fade begins at 0.4 of the radius; gold 1 gives 5 and 13.
        const double outer = 2 * gold + 6 + inner;
        QRadialGradient halo(center, outer);
        const QColor glowColor = QColor::fromRgba(withAlpha(glow, (0.6 - 0.05 * gold) * life));
        halo.setColorAt(0, glowColor);
        halo.setColorAt(inner / outer, glowColor);
        halo.setColorAt(1, QColor::fromRgba(withAlpha(glow, 0)));
        canvas.setBrush(halo);
        canvas.drawEllipse(center, outer, outer);
        canvas.setBrush(QColor::fromRgba(withAlpha(core, 0.95 * life)));
        canvas.drawEllipse(center, r, r);
    }
    canvas.restore();
}

// Takes the larger of breathing halo and disc, since a small halo may lie wholly inside the disc.
QRectF sunReach(const SceneFrame &frame, double offset, const SunOptions &options)
{
    const double breath = frame.moving ? 1 + 0.07 * bounce(frame.time, 7) : 1;
    const double radius = std::max(options.haloRadius * breath, options.withDisc ? kSunDiscRadius : 0.0);
    const QPointF center(options.centerX, kSunCenterY + offset);
    return {center - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)};
}

// Must apply the same transforms in the same order as paintRays. Mapping whole bounding boxes may
// give more than the turned rays cover, but not less.
QRectF raysReach(const SceneFrame &frame, double pivotX)
{
    const double sway = frame.moving ? bounce(frame.time, 20) * 5 - 2.5 : 0;
    QTransform turn;
    turn.translate(pivotX - 215, 0);
    turn.translate(215, kRayApexY);
    turn.rotate(sway);
    turn.translate(-215, -kRayApexY);
    QRectF reach;
    for (const QString &ray : rayPaths())
        reach |= turn.mapRect(SceneGeometry::path(ray).boundingRect());
    return reach;
}

// Uses the drift of paintMistBands: with alternate at 1 the first band covers x from 140 + 26 -
// 210 = -44 to 376.
QRectF mistBandsReach(const SceneFrame &frame)
{
    QRectF reach;
    for (const MistBand &band : sceneMistBands()) {
        const double drift = frame.moving ? alternate(band.period, frame.time, 0, band.reverse) * 52 - 26 : 0;
        reach |= QRectF(band.cx + drift - band.rx, band.cy - band.ry, 2 * band.rx, 2 * band.ry);
    }
    return reach;
}

QRectF birdsReach(const SceneFrame &frame)
{
    if (!frame.moving)
        return {};
    // The stroke reaches half its width past the path, round caps included.
    const QRectF shape =
        SceneGeometry::path(birdPath()).boundingRect().adjusted(-kBirdStroke, -kBirdStroke, kBirdStroke, kBirdStroke);
    const double wing = wingScaleY(frame.time);
    QRectF reach;
    for (const Bird &bird : kBirds) {
        const double phase = cyclePhase(bird.period, frame.time, bird.delay);
        QTransform flight;
        flight.translate(phase * 520 - 40 + bird.w / 2, bird.y + 0.6 * bird.h);
        flight.scale(1, wing);
        flight.translate(-bird.w / 2, -0.6 * bird.h);
        flight.scale(bird.w / 16, bird.h / 9);
        reach |= flight.mapRect(shape);
    }
    return reach;
}

QRectF motesReach(const SceneFrame &frame, double gold)
{
    if (!frame.moving)
        return {};
    QRectF reach;
    for (const Mote &mote : kMotes) {
        const double phase = cyclePhase(mote.period, frame.time, mote.delay);
        const double r = mote.size / 2;
        const QPointF center(mote.x + r, mote.y + r - 150 * phase);
        // The same sum as outer in paintMotes, written out: the halo's rim bounds the mote, whose
        // core is smaller. Motes with no life left are counted too, which only widens the result.
        const double outer = 2 * gold + 6 + gold + 2 + r;
        reach |= QRectF(center - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
    }
    return reach;
}

} // namespace lectorio
