/*
 * Paints the light of the sky: a smoking mountain, a breathing glory and lightning. The mountain
 * draws between enter and leave, but glory and lightning also fill the whole viewport, so they
 * apply the motif's place and scale by hand. Both bolts share one path and one pair of pulse keys,
 * with a period of 9.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_light.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_paint.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>

#include <array>

namespace lectorio {

namespace motif_light {

const QPainterPath &boltPath()
{
    return SceneGeometry::path(QStringLiteral("M112,500 L102,532 L114,536 L98,572 L110,576 L94,612"));
}

// The strength goes into the ink, so the bolt fades without changing its shape.
void strokeBolt(const MotifBrush &brush, double strength, bool roundJoins)
{
    QPen pen(QColor::fromRgba(brush.ink(0xFFEAF2FF, strength)), 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(roundJoins ? Qt::RoundJoin : Qt::MiterJoin);
    brush.canvas.strokePath(boltPath(), pen);
}

struct Shaft final {
    double dx, width, period, delay;
};

// Periods and delays differ so that the three shafts don't brighten together.
constexpr std::array<Shaft, 3> kShafts{{{0, 20, 5.0, 0}, {-120, 12, 6.5, -2}, {110, 12, 5.8, -3.5}}};

} // namespace motif_light

using namespace motif_light;

void paintMountain(const MotifBrush &brush)
{
    QPainter &canvas = brush.canvas;
    const SceneFrame &frame = brush.frame;
    brush.enter(false);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor::fromRgba(brush.ink(brush.dark ? 0xFF1F2A36 : 0xFF9E9389)));
    canvas.drawPolygon(QPolygonF{{-170, 0}, {-96, -96}, {-60, -70}, {0, -190}, {48, -120}, {90, -150}, {170, 0}});
    for (int i = 0; i < 6; ++i) {
        // Still puffs are spread over the cycle in sixths, from 0 to 5/6, so the plume keeps its
        // full shape.
        const double u = frame.moving ? cyclePhase(7 + 0.9 * i, frame.time, -1.3 * i) : i / 6.0;
        canvas.setBrush(QColor::fromRgba(brush.ink(brush.dark ? 0xFF8C94A0 : 0xFFD9D5CE, 0.5 * (1 - u))));
        // As u goes from 0 to 1 a puff rises by 70, drifts 30 to the right, grows from 18 to 48
        // and loses all its ink.
        const double r = 18 + 30 * u;
        canvas.drawEllipse(QPointF(20 * (i % 3) - 20 + 30 * u, -190 - 70 * u), r, r);
    }
    if (brush.motif.v == 1 && frame.moving) {
        const double f = keyframePulse(boltKeys(), cyclePhase(9, frame.time));
        if (f > 0) {
            canvas.save();
            // Puts the bolt's first point, (112, 500), on the summit at (0, -190); its last one
            // lands at (-18, -78).
            canvas.translate(-112, -690);
            strokeBolt(brush, f, false);
            canvas.restore();
        }
    }
    brush.leave();
}

void paintGlory(const MotifBrush &brush)
{
    QPainter &canvas = brush.canvas;
    const SceneFrame &frame = brush.frame;
    const Motif &motif = brush.motif;
    const double breath = frame.moving ? 0.75 + 0.25 * bounce(frame.time, 8) : 1;
    QRadialGradient wash(QPointF(motif.x, motif.y), 340 * motif.s);
    wash.setColorAt(0, QColor::fromRgba(brush.ink(0xFFFFFDF4, (brush.dark ? 0.45 : 0.9) * breath)));
    wash.setColorAt(0.45, QColor::fromRgba(brush.ink(0xFFFCF0CF, (brush.dark ? 0.2 : 0.5) * breath)));
    wash.setColorAt(1, QColor::fromRgba(brush.ink(0xFFFCF0CF, 0)));
    // Beyond the gradient's radius the last stop carries on with no opacity, so filling the whole
    // viewport leaves no visible edge.
    canvas.fillRect(frame.transform.designViewport(), wash);
    for (const Shaft &shaft : kShafts) {
        // The still value of 0.425 is what 0.5 from alternate would give, the middle of the swing.
        const double k = frame.moving ? 0.25 + 0.35 * alternate(shaft.period, frame.time, shaft.delay) : 0.425;
        const double centre = motif.x + shaft.dx * motif.s;
        const double top = motif.y - 300 * motif.s;
        QLinearGradient fall(0, top, 0, motif.y);
        // Clear at the top and strongest at the motif's y, so the shaft has no hard upper end;
        // when still it reaches 0.3825.
        fall.setColorAt(0, QColor::fromRgba(brush.ink(0xFFFFFDF5, 0)));
        fall.setColorAt(1, QColor::fromRgba(brush.ink(0xFFFFFDF5, 0.9 * k)));
        canvas.fillRect(QRectF(QPointF(centre - shaft.width / 2, top), QPointF(centre + shaft.width / 2, motif.y)),
                        fall);
    }
}

void paintLightning(const MotifBrush &brush)
{
    const SceneFrame &frame = brush.frame;
    // Nothing is drawn in a still scene, neither flash nor bolt.
    if (!frame.moving)
        return;
    const Motif &motif = brush.motif;
    // Variants 0, 1 and 2 are a third of the period apart; variant 3 falls in step with 0 again.
    // Flash and bolt read the same phase, which keeps them together.
    const double u = cyclePhase(9, frame.time, 3.0 * motif.v);
    if (const double g = keyframePulse(skyFlashKeys(), u); g > 0)
        brush.canvas.fillRect(frame.transform.designViewport(), QColor::fromRgba(brush.ink(0xFFD6E2FF, g)));
    if (const double f = keyframePulse(boltKeys(), u); f > 0) {
        brush.canvas.save();
        // At scale 1 the bolt starts 112 above the motif's point and comes down to its level, 18
        // to the left.
        brush.canvas.translate(motif.x - 112, motif.y - 612);
        brush.canvas.scale(motif.s, motif.s);
        strokeBolt(brush, f, true);
        brush.canvas.restore();
    }
}

} // namespace lectorio
