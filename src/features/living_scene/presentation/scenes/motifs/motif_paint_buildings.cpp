/*
 * Paints the built motifs, from city and tomb to ladder and river, around an anchor, with negative
 * y pointing up. The river aside, the painters open with enter, draw back to front in brush ink so
 * that fading and the missed palette reach their colours, and close with leave. The river instead
 * takes a shared outline in design coordinates and shifts it to the anchor. Flickering windows,
 * the tomb's pulsing light and the ladder's rising motes follow the frame's time and rest when the
 * frame is not moving.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_buildings.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_life.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_paint.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

constexpr QPointF kMotifRiverSource(215, 654);
// The rails, rungs, light and motes lean along the line to this point; the painter repeats 150 and
// -520 as plain numbers, so both must change together.
constexpr QPointF kLadderTop(150, -520);
constexpr quint32 kHeavenlyLight = 0xFFFFF4D6;

// A linear gradient between two points in two inks.
QBrush lightBetween(const MotifBrush &brush, QPointF from, QPointF to, double fromAlpha, double toAlpha)
{
    QLinearGradient light(from, to);
    light.setColorAt(0, QColor::fromRgba(brush.ink(kHeavenlyLight, fromAlpha)));
    light.setColorAt(1, QColor::fromRgba(brush.ink(kHeavenlyLight, toAlpha)));
    return light;
}

} // namespace

int cityBuildingCount(int n)
{
    return std::clamp(n, 3, 12);
}

int columnCount(int n)
{
    return std::clamp(n, 2, 6);
}

double cityWindowStrength(int building, double time, bool dark, bool moving)
{
    // Each building has its own period and offset, so lit windows do not pulse in step; without
    // dark, or in a still frame, the strength is a steady 0.9.
    return dark && moving ? 0.5 + 0.5 * alternate(3 + 0.3 * building, time, -building) : 0.9;
}

void paintCity(const MotifBrush &brush)
{
    brush.enter();
    const int count = cityBuildingCount(brush.motif.n);
    const QBrush wall = fillInk(brush, brush.dark ? 0xFF3A3F4A : 0xFFE3D5B6);
    const QBrush cornice = fillInk(brush, brush.dark ? 0xFF2A2E38 : 0xFFC8B48C);
    for (int i = 0; i < count; ++i) {
        const double cx = (i - (count - 1) / 2.0) * 22;
        const double bottom = -6.0 * (i % 3);
        // Heights run between 18 and 33 without a random source, so the skyline is the same in
        // each frame. Building 2 has its foot at -12, is 18 + 14 = 32 high and tops out at -44.
        const double top = bottom - (18 + (7 * i) % 16);
        brush.canvas.fillRect(motifBox(cx - 9, top, cx + 9, bottom), wall);
        brush.canvas.fillRect(motifBox(cx - 10, top - 3, cx + 10, top), cornice);
        const double e = cityWindowStrength(i, brush.frame.time, brush.dark, brush.frame.moving);
        brush.canvas.fillRect(motifBox(cx - 3, top + 5, cx + 2, top + 10),
                              fillInk(brush, brush.dark ? 0xFFF3C77A : 0xFF8C7A5A, e));
    }
    brush.leave();
}

void paintTomb(const MotifBrush &brush)
{
    brush.enter();
    const bool dark = brush.dark;
    QPainterPath hill;
    hill.moveTo(-110, 0);
    hill.quadTo(-60, -80, 20, -70);
    hill.quadTo(90, -62, 120, 0);
    hill.closeSubpath();
    brush.canvas.fillPath(hill, fillInk(brush, dark ? 0xFF2E3A2E : 0xFF9FA98A));
    QPainterPath door;
    door.moveTo(-28, 0);
    door.lineTo(-28, -30);
    // Starts at the left jamb and sweeps clockwise over the top, from (-28, -30) through (-4, -54)
    // to (20, -30); a positive sweep would bulge downwards.
    door.arcTo(QRectF(-28, -54, 48, 48), 180, -180);
    door.lineTo(20, 0);
    door.closeSubpath();
    brush.canvas.fillPath(door, fillInk(brush, 0xFF14110F));
    if (brush.motif.v == 1) {
        // The light from the open tomb, under the stone.
        const double q = brush.frame.moving ? 0.8 + 0.2 * bounce(brush.frame.time, 3) : 1;
        brush.canvas.fillPath(motifPolygon({{-24, 0}, {-4, -60}, {60, -40}, {16, 0}}),
                              lightBetween(brush, {-4, -60}, {16, 0}, 0.55 * q, 0));
    }
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, dark ? 0xFF55504A : 0xFFC5B79C));
    brush.canvas.drawEllipse(QPointF(48, -18), 20, 20);
    brush.canvas.setBrush(fillInk(brush, dark ? 0xFF3F3B36 : 0xFFA99A7E));
    // The second disc stays inside the first: the centres are about 5.7 apart, and 5.7 + 14 is
    // under 20.
    brush.canvas.drawEllipse(QPointF(52, -14), 14, 14);
    brush.leave();
}

void paintCross(const MotifBrush &brush)
{
    brush.enter();
    const QBrush wood = fillInk(brush, brush.dark ? 0xFF1A1714 : 0xFF4A3B2E);
    const auto cross = [&](double x, double h) {
        brush.canvas.fillRect(motifBox(x - 3, -h, x + 3, 0), wood);
        brush.canvas.fillRect(motifBox(x - 22, -h + 18, x + 22, -h + 24), wood);
    };
    if (brush.motif.v == 1) {
        cross(-56, 62);
        cross(56, 62);
        cross(0, 84);
    } else {
        cross(0, 76);
    }
    brush.leave();
}

void paintColumns(const MotifBrush &brush)
{
    brush.enter();
    const int count = columnCount(brush.motif.n);
    // Spacing is 34: four columns stand at -51, -17, 17 and 51, under a beam from -73 to 73.
    const double c0 = -(count - 1) * 34 / 2.0;
    const QBrush stone = fillInk(brush, brush.dark ? 0xFF6A6553 : 0xFFF1E8CF);
    const QBrush shade = fillInk(brush, brush.dark ? 0xFF4A4636 : 0xFFD8CCA8);
    brush.canvas.fillRect(motifBox(c0 - 22, -92, c0 + (count - 1) * 34 + 22, -84), stone);
    for (int i = 0; i < count; ++i) {
        const double cx = c0 + 34 * i;
        brush.canvas.fillRect(motifBox(cx - 6, -84, cx + 6, 0), stone);
        brush.canvas.fillRect(motifBox(cx + 3, -84, cx + 6, 0), shade);
        brush.canvas.fillRect(motifBox(cx - 9, -88, cx + 9, -83), stone);
    }
    brush.leave();
}

void paintLadder(const MotifBrush &brush)
{
    // Without growth the ladder stands at full height from the start and enters by fading alone.
    brush.enter(false);
    QPainter &canvas = brush.canvas;
    const QColor rail = QColor::fromRgba(brush.ink(0xFFF6E7BD, 0.85));
    canvas.setPen(QPen(rail, 3, Qt::SolidLine, Qt::RoundCap));
    canvas.drawLine(QPointF(-16, 0), QPointF(kLadderTop.x() - 16, kLadderTop.y()));
    canvas.drawLine(QPointF(16, 0), QPointF(kLadderTop.x() + 16, kLadderTop.y()));
    canvas.setPen(QPen(rail, 2, Qt::SolidLine, Qt::RoundCap));
    for (int k = 1; k <= 15; ++k) {
        // Dividing by 16 for 15 rungs leaves both ends free; rung 8 is centred halfway, at (75,
        // -260).
        const double f = k / 16.0;
        canvas.drawLine(QPointF(150 * f - 16, -520 * f), QPointF(150 * f + 16, -520 * f));
    }
    canvas.setPen(Qt::NoPen);
    canvas.fillPath(motifPolygon({{-30, 0}, {120, -520}, {180, -520}, {30, 0}}),
                    lightBetween(brush, {0, 0}, kLadderTop, 0, 0.35));
    if (brush.frame.moving) {
        for (int i = 0; i < 6; ++i) {
            const double u = cyclePhase(7 + i, brush.frame.time, -1.4 * i);
            // The sine is 0 at both ends of the climb, so a mote fades in at the foot and is gone
            // at the top before it starts again.
            canvas.setBrush(fillInk(brush, 0xFFFFF8E6, 0.9 * std::sin(std::numbers::pi * u)));
            canvas.drawEllipse(QPointF(150 * u + 6 * std::sin(9 * u), -520 * u), 2.4, 2.4);
        }
    }
    brush.leave();
}

void paintRiverMotif(const MotifBrush &brush)
{
    QPainter &canvas = brush.canvas;
    // The arriving value can pass 1, so it is clamped before driving the unrolling and the glints.
    const double value = std::clamp(brush.value, 0.0, 1.0);
    // enter is not used, so the motif's s has no effect on the river's size. An anchor at (100,
    // 700) shifts the design river by (-115, 46).
    canvas.save();
    // The design river, its source moved to the anchor, unrolling as it enters.
    canvas.translate(brush.motif.x - kMotifRiverSource.x(), brush.motif.y - kMotifRiverSource.y());
    _unrollRiver(canvas, value);
    quint32 top = 0;
    quint32 bottom = 0;
    if (brush.motif.tint) {
        top = brush.ink(*brush.motif.tint);
        bottom = brush.ink(mixColor(*brush.motif.tint, 0xFF000000, 0.35));
    } else {
        top = brush.ink(brush.dark ? 0xFF3A5468 : 0xFFF3FAF8);
        bottom = brush.ink(brush.dark ? 0xFF1E2E3A : 0xFFC6E4E9);
    }
    QLinearGradient water(QPointF(0, 654), QPointF(0, 944));
    water.setColorAt(0, QColor::fromRgba(top));
    water.setColorAt(1, QColor::fromRgba(bottom));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(water);
    canvas.drawPolygon(QPolygonF(revelationRiverOutline()));
    paintRiverGlints(canvas, brush.frame, value);
    canvas.restore();
}

} // namespace lectorio
