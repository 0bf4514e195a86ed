/*
 * Paints the sky from back to front: storm sky, calm sky with moon and stars, then the cloud banks
 * with the bolt among them. The storm value drives the whole mix, and calm is its complement. The
 * flash curves live here too, as keys over one cycle phase that keyframePulse interpolates.
 */
#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_paint.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_tables.h"
#include "features/living_scene/presentation/scenes/star_field.h"

#include <QPen>

#include <stdexcept>

namespace lectorio {

// Named, as the files of the folder may be compiled together.
namespace jonah_sky {

void _paintMoon(QPainter &canvas, const JonahShaders &shaders, const SceneFrame &frame, double calm)
{
    const double breath = frame.moving ? 0.85 + 0.15 * bounce(frame.time, 8) : 1;
    // The breath touches the halo alone; the disc's strength follows calm.
    canvas.fillRect(frame.transform.designViewport(), *shaders.moonHalo.build(nullptr, breath * calm));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor::fromRgba(dim(0xFFE6EDF3, calm)));
    canvas.drawEllipse(QPointF(318, 446), 11, 11);
}

void _paintBolt(QPainter &canvas, const SceneFrame &frame, double storm)
{
    const double o = boltOpacity(frame.moving, frame.time, storm);
    if (o <= 0)
        return;
    QPen pen(QColor::fromRgba(dim(0xFFEAF2FF, o)), 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPath(SceneGeometry::path(QStringLiteral("M112,500 L102,532 L114,536 L98,572 L110,576 L94,612")));
}

} // namespace jonah_sky

using namespace jonah_sky;

const FlashKeys &boltKeys()
{
    static const FlashKeys keys{{0.86, 0}, {0.87, 0.95}, {0.88, 0}, {0.90, 0.70}, {0.91, 0}};
    return keys;
}

const FlashKeys &skyFlashKeys()
{
    // Same phases as boltKeys, so the sky lights up in step with the bolt, at lower strength.
    static const FlashKeys keys{{0.86, 0}, {0.87, 0.16}, {0.88, 0}, {0.90, 0.10}, {0.91, 0}};
    return keys;
}

double keyframePulse(const FlashKeys &keys, double x)
{
    if (keys.isEmpty())
        throw std::out_of_range("keyframePulse needs at least one key");
    if (x <= keys.front().first || x >= keys.back().first)
        return 0;
    // Takes the first key at or past x, so the key before it is strictly less and the division is
    // never by zero. On boltKeys, 0.865 lies halfway from 0 to 0.95 and gives 0.475.
    for (qsizetype k = 1; k < keys.size(); ++k)
        if (keys[k].first >= x) {
            const auto &[p0, v0] = keys[k - 1];
            const auto &[p1, v1] = keys[k];
            return v0 + (v1 - v0) * (x - p0) / (p1 - p0);
        }
    return 0;
}

double boltOpacity(bool moving, double time, double storm)
{
    if (!moving || storm < 0.3)
        return 0;
    // The flashes fall between 7.74 and 8.19 seconds of each 9-second cycle. Squaring weakens them
    // in a lesser storm: at 0.5 the peak is 0.95 * 0.25, about 0.24.
    return keyframePulse(boltKeys(), cyclePhase(9, time)) * storm * storm;
}

void paintJonahBack(QPainter &canvas, const JonahShaders &shaders, const JonahValues &values, const SceneFrame &frame)
{
    const QRectF viewport = frame.transform.designViewport();
    canvas.fillRect(viewport, *shaders.stormSky.build());
    const double calm = 1 - values.storm;
    if (calm > 0) {
        // Laid over the full-strength storm sky, so the change between them is a crossfade with no
        // gap behind it.
        canvas.fillRect(viewport, *shaders.calmSky.build(nullptr, calm));
        _paintMoon(canvas, shaders, frame, calm);
        _paintStars(canvas, frame, calm);
    }
    canvas.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < kJonahClouds.size(); ++i) {
        // From the third bank on, clouds are painted over the bolt.
        if (i == 2)
            _paintBolt(canvas, frame, values.storm);
        const CloudBank &c = kJonahClouds[i];
        const double drift = frame.moving ? 60 * alternate(c.period, frame.time, c.delay) - 30 : 0;
        canvas.save();
        canvas.translate(drift, 0);
        // Needed for each cloud, since _paintBolt leaves its pen set and the later banks would be
        // outlined.
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(*shaders.clouds[qsizetype(i)].build(nullptr, c.opacity * (0.3 + 0.7 * values.storm)));
        canvas.drawEllipse(QPointF(c.x, c.y), c.halfWidth, c.halfHeight);
        canvas.restore();
    }
}

} // namespace lectorio
