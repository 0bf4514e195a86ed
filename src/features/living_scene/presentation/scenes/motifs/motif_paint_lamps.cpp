/*
 * Paints lit objects by placing the fire motif's flames and glow on shapes of their own. Since a
 * flame stands on the current origin, a helper moves the canvas to each wick and back again. The
 * altar also hands over to the smoke painter once its own drawing is closed, and the pillar is
 * built from soft, overlapping discs.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_lamps.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

namespace lectorio {

namespace {

constexpr int kPillarPuffs = 9;

struct AltarStone {
    double left, top, width, height;
};

// Three courses, standing on y 0; the top stone ends at y -34, where the fire is placed.
constexpr AltarStone kAltarStones[] = {{-30, -12, 60, 12}, {-24, -24, 22, 12}, {0, -24, 24, 12}, {-16, -34, 32, 10}};

struct LampFlame {
    double dx, width, height, phase;
};

constexpr LampFlame kAltarFlames[] = {{-8, 12, 26, 0}, {5, 14, 34, 2}, {0, 8, 20, 4}};

void paintFlameAt(const MotifBrush &brush, QPointF origin, double width, double height, double phase)
{
    brush.canvas.save();
    brush.canvas.translate(origin);
    paintFlame(brush, width, height, phase);
    brush.canvas.restore();
}

} // namespace

PillarPuff pillarPuff(int puff, double time, bool moving)
{
    const double sway = moving ? 6 * alternate(6 + 0.4 * puff, time, -puff) - 3 : 0;
    // Centres climb from y -20 to -260 in steps of 30 while radii shrink from 26 to 19.6, so
    // neighbours always overlap. The .0 is needed because braces don't accept a computed int as a
    // double.
    return {sway, -20.0 - 30 * puff, 26 - 0.8 * puff};
}

void paintAltar(const MotifBrush &brush)
{
    brush.enter();
    const QBrush stone = fillInk(brush, brush.dark ? 0xFF5B5248 : 0xFFB8A98F);
    const QBrush joint = fillInk(brush, brush.dark ? 0xFF3F3931 : 0xFF94846A);
    brush.canvas.setPen(Qt::NoPen);
    for (const AltarStone &s : kAltarStones) {
        brush.canvas.setBrush(stone);
        brush.canvas.drawRoundedRect(QRectF(s.left, s.top, s.width, s.height), 3, 3);
        // A darker strip just inside the right edge: for the base stone it runs from x 26 to 29.
        brush.canvas.fillRect(
            QRectF(QPointF(s.left + s.width - 4, s.top + 2), QPointF(s.left + s.width - 1, s.top + s.height - 1)),
            joint);
    }
    brush.canvas.save();
    // Moves the origin to the top of the stones, for glow and flames alike.
    brush.canvas.translate(0, -34);
    paintFireGlow(brush, 50, 0.5);
    for (const LampFlame &f : kAltarFlames)
        paintFlameAt(brush, {f.dx, 0}, f.width, f.height, f.phase);
    brush.canvas.restore();
    brush.leave();
    // The smoke keeps its size and the day's colour, by night too.
    paintSmoke(MotifBrush{brush.canvas, brush.frame, brush.motif, brush.value, brush.faded, false});
}

void paintLampstand(const MotifBrush &brush)
{
    brush.enter();
    brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(0xFFD9B25A)), 3, Qt::SolidLine, Qt::RoundCap));
    // The arms are open curves, and drawPath would fill the area they span if a brush were set.
    brush.canvas.setBrush(Qt::NoBrush);
    brush.canvas.drawLine(QPointF(0, 0), QPointF(0, -70));
    brush.canvas.drawLine(QPointF(-14, 0), QPointF(14, 0));
    QPainterPath arms;
    for (int k = 1; k <= 3; ++k) {
        // Arm pair k leaves the stem at y -38, -46 or -54 and ends 14 * k to each side. All tips
        // reach y -70, level with the stem.
        const double y0 = -30 - 8 * k;
        for (const double side : {1.0, -1.0}) {
            arms.moveTo(0, y0);
            arms.cubicTo(-12.6 * k * side, y0, -14 * k * side, -50 - 8 * k, -14 * k * side, -70);
        }
    }
    brush.canvas.drawPath(arms);
    // Flames sit 2 above the tips. Since x is a double, x / 7 gives phases from -6 to 6 in steps
    // of 2, so no two flicker in step.
    for (const double x : {-42, -28, -14, 0, 14, 28, 42})
        paintFlameAt(brush, {x, -72}, 6, 14, x / 7);
    paintFireGlow(brush, 90, 0.35);
    brush.leave();
}

void paintLamp(const MotifBrush &brush)
{
    brush.enter();
    paintFireGlow(brush, 46, 0.5);
    QPainterPath body;
    body.moveTo(-14, -6);
    body.quadTo(0, 6, 14, -6);
    body.lineTo(20, -8);
    body.lineTo(14, -10);
    body.quadTo(0, -14, -14, -10);
    body.closeSubpath();
    brush.canvas.fillPath(body, fillInk(brush, 0xFF8C6B4A));
    // Stands on the spout, which narrows to its point at x 20.
    paintFlameAt(brush, {17, -9}, 7, 18, 1);
    brush.leave();
}

void paintCloudPillar(const MotifBrush &brush)
{
    const bool fire = brush.motif.v == 1;
    brush.enter(false);
    // The pillar stretches up out of its base as it enters.
    brush.canvas.scale(1, brush.value);
    brush.canvas.setPen(Qt::NoPen);
    for (int i = 0; i < kPillarPuffs; ++i) {
        const PillarPuff puff = pillarPuff(i, brush.frame.time, brush.frame.moving);
        // Without the cast, i / kPillarPuffs would be 0 for every puff and the fire would have a
        // single colour.
        const quint32 c =
            fire ? mixColor(0xFFF6B84A, 0xFFFFF0B0, double(i) / kPillarPuffs) : (brush.dark ? 0xFFB8C4D0 : 0xFFF5F1EA);
        const QPointF centre(puff.x, puff.y);
        // Gradient points are canvas coordinates, not relative to the shape, so each puff needs a
        // gradient of its own.
        QRadialGradient gradient(centre, puff.radius);
        gradient.setColorAt(0, QColor::fromRgba(brush.ink(c, fire ? 0.85 : 0.9)));
        gradient.setColorAt(0.55, QColor::fromRgba(brush.ink(c, fire ? 0.35 : 0.5)));
        gradient.setColorAt(1, QColor::fromRgba(brush.ink(c, 0)));
        brush.canvas.setBrush(gradient);
        brush.canvas.drawEllipse(centre, puff.radius, puff.radius);
    }
    if (fire)
        paintFireGlow(brush, 110, 0.4);
    brush.leave();
}

} // namespace lectorio
