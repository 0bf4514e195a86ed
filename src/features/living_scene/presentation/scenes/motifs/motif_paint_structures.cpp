/*
 * Paints buildings, tents and vessels in design units with the ground or waterline near y 0 and
 * heights going negative. The painters wrap their work in enter() and leave(), the tents once per
 * tent, and layer shapes from back to front. Layout comes from small functions such as
 * wallSegments and merlonCount, and movement from functions of time that return a fixed value when
 * motion is off. The dark flag switches the colours of wall, tents and boat, while tower and ark
 * have one set.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_structures.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

const QPainterPath &boatPath(const char *data)
{
    return SceneGeometry::path(QString::fromLatin1(data));
}

void paintWallGate(const MotifBrush &brush)
{
    QPainterPath gate;
    gate.moveTo(-16, 0);
    gate.lineTo(-16, -16);
    // The arc starts at (-16, -16), where the line before it ended, and goes over the top to (16,
    // -16). Its crown at -32 stays 2 below the wall's top edge.
    gate.arcTo(QRectF(-16, -32, 32, 32), 180, -180);
    gate.lineTo(16, 0);
    gate.closeSubpath();
    brush.canvas.fillPath(gate, fillInk(brush, brush.dark ? 0xFF2A2E38 : 0xFFFFFCF1));
}

} // namespace

// Pairs hold a start and a length, not a start and an end. Variant 1 covers -160..-100, -40..-10
// and 60..160; variant 2 covers -160..-70, -40..30 and 70..160.
QList<std::pair<double, double>> wallSegments(int variant)
{
    if (variant == 1)
        return {{-160, 60}, {-40, 30}, {60, 100}};
    if (variant == 2)
        return {{-160, 90}, {-40, 70}, {70, 90}};
    return {{-160, 320}};
}

int merlonCount(double length)
{
    // A merlon is 8 wide and they repeat after 16; one is counted only if it fits whole. Length 30
    // gives 2, at 0 and 16, length 320 gives 20, and below 8 there are none.
    return length < 8 ? 0 : int(std::floor((length - 8) / 16)) + 1;
}

int tentCount(int n)
{
    return std::clamp(n, 1, 7);
}

double tentDoorStrength(int tent, double time, bool dark, bool moving)
{
    // The door flickers between 0.6 and 1 only in a dark, moving scene; otherwise it holds 0.9.
    // The tent's index shifts the timing so the lights do not pulse together.
    return dark && moving ? alternate(2.4, time, -tent) * 0.4 + 0.6 : 0.9;
}

double boatRock(double time, bool moving)
{
    // Degrees, within 2 either way if alternate() stays in 0..1; the ark rocks half as far and
    // more slowly.
    return moving ? alternate(3.8, time) * 4 - 2 : 0;
}

double arkRock(double time, bool moving)
{
    return moving ? alternate(4.4, time) * 2 - 1 : 0;
}

void paintWallMotif(const MotifBrush &brush)
{
    brush.enter();
    const QBrush stone = fillInk(brush, brush.dark ? 0xFF5E5646 : 0xFFE2D2A6);
    const QBrush footing = fillInk(brush, brush.dark ? 0xFF433D31 : 0xFFC4B283);
    for (const auto &[start, length] : wallSegments(brush.motif.v)) {
        brush.canvas.fillRect(motifBox(start, -34, start + length, 0), stone);
        for (int k = 0; k < merlonCount(length); ++k)
            brush.canvas.fillRect(motifBox(start + 16 * k, -42, start + 16 * k + 8, -34), stone);
        // The footing goes over the lowest 6 units of the stone, so it has to come second.
        brush.canvas.fillRect(motifBox(start, -6, start + length, 0), footing);
    }
    // Variant 1 has stones lying in its two gaps, at 10 and 30 and at -70 and -92. It gets no
    // gate, whose span of -16..16 would reach past the middle piece, which ends at -10.
    if (brush.motif.v == 1) {
        struct Rubble {
            double x, y, w;
        };
        brush.canvas.setPen(Qt::NoPen);
        brush.canvas.setBrush(footing);
        for (const Rubble &r : {Rubble{10, -6, 9}, Rubble{30, -4, 7}, Rubble{-70, -5, 8}, Rubble{-92, -3, 6}})
            brush.canvas.drawEllipse(QPointF(r.x, r.y), r.w, r.w / 2);
    } else {
        paintWallGate(brush);
    }
    brush.leave();
}

void paintTents(const MotifBrush &brush)
{
    const int count = tentCount(brush.motif.n);
    const double s = brush.motif.s;
    for (int i = 0; i < count; ++i) {
        brush.enter();
        // Each tent's foot keeps its place in the camp while the tent grows about it.
        const double offset = 62 * s * (i - (count - 1) / 2.0);
        // Dividing by the scale keeps the sideways offset steady during growth, with 0.01 guarding
        // against a value of 0. The spacing of 62 leaves 2 units between tents 60 wide. The drop
        // of 6 for odd tents is not divided, so it grows with the tent.
        brush.canvas.translate(offset / (s * std::clamp(brush.value, 0.01, 2.0)), i % 2 == 1 ? 6 : 0);
        const bool dark = brush.dark;
        brush.canvas.fillPath(motifPolygon({{-30, 0}, {0, -34}, {30, 0}}),
                              fillInk(brush, dark ? 0xFF4B4034 : 0xFFD9CBB0));
        // The right part of the tent is painted over in a darker tone as its shaded side; the door
        // comes last, on top of both.
        brush.canvas.fillPath(motifPolygon({{0, -34}, {30, 0}, {10, 0}}),
                              fillInk(brush, dark ? 0xFF3B3229 : 0xFFBFAE8E));
        const double door = tentDoorStrength(i, brush.frame.time, dark, brush.frame.moving);
        brush.canvas.fillPath(motifPolygon({{-8, 0}, {0, -16}, {8, 0}}),
                              fillInk(brush, dark ? 0xFFF3C77A : 0xFF6E5B45, door));
        brush.leave();
    }
}

void paintTower(const MotifBrush &brush)
{
    brush.enter();
    const QBrush brick = fillInk(brush, 0xFFC79A6B);
    const QColor shade = QColor::fromRgba(brush.ink(0xFFA57A50));
    for (int i = 0; i < 6; ++i) {
        // Six tiers of 26 narrow from 120 to 30 in steps of 18, centred on the anchor.
        const double w = 120 - 18 * i;
        const double top = -26 * (i + 1);
        const double bottom = -26 * i;
        brush.canvas.fillRect(motifBox(-w / 2, top, w / 2, bottom), brick);
        brush.canvas.fillRect(motifBox(w / 2 - 8, top, w / 2, bottom), shade);
        brush.canvas.setPen(QPen(shade, 2));
        // A slanting line climbs 18 units across the tier and stops where the shaded strip begins,
        // suggesting a ramp.
        brush.canvas.drawLine(QPointF(-w / 2, bottom - 4), QPointF(w / 2 - 8, bottom - 22));
    }
    // The jagged top sits at -156, which is six tiers of 26; changing their number or height means
    // moving it too.
    brush.canvas.fillPath(motifPolygon({{-12, -156}, {-4, -172}, {6, -160}, {12, -156}}), QBrush(shade));
    brush.leave();
}

void paintBoat(const MotifBrush &brush)
{
    brush.enter();
    // Rotating after enter() rocks the boat about its anchor, with rigging and lantern turning
    // along.
    brush.canvas.rotate(boatRock(brush.frame.time, brush.frame.moving));
    const quint32 hull = brush.dark ? 0xFF0B1116 : 0xFF3B2F26;
    // drawPath fills with the current brush as well as stroking, so the brush is cleared to keep
    // stays and yard as bare lines.
    brush.canvas.setBrush(Qt::NoBrush);
    brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(hull, 0.85)), 0.9));
    brush.canvas.drawPath(boatPath(kBoatStaysPath));
    brush.canvas.fillRect(motifBox(-1.6, -54, 1.6, -2), fillInk(brush, hull));
    brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(hull)), 2.2, Qt::SolidLine, Qt::RoundCap));
    brush.canvas.drawPath(boatPath(kBoatYardPath));
    brush.canvas.fillPath(boatPath(kBoatSailPath), fillInk(brush, brush.dark ? 0xFF3E4C56 : 0xFFEFE6D2));
    // The hull is filled after mast and sail, and so covers whatever of them reaches into it.
    brush.canvas.fillPath(boatPath(kBoatHullPath), fillInk(brush, hull));
    if (brush.motif.v == 1) {
        // The lantern's glow breathes between 0.55 and 1 and rests at 0.8 when still; the small
        // flame in its middle keeps full strength.
        const double b = brush.frame.moving ? alternate(2.2, brush.frame.time) * 0.45 + 0.55 : 0.8;
        const QPointF lantern(-26, -9);
        QRadialGradient glow(lantern, 12);
        glow.setColorAt(0, QColor::fromRgba(brush.ink(0xFFF6CF86, 0.9 * b)));
        glow.setColorAt(1, QColor::fromRgba(brush.ink(0xFFF6CF86, 0)));
        brush.canvas.setPen(Qt::NoPen);
        brush.canvas.setBrush(glow);
        brush.canvas.drawEllipse(lantern, 12, 12);
        brush.canvas.setBrush(fillInk(brush, 0xFFF6CF86));
        brush.canvas.drawEllipse(lantern, 2, 2);
    }
    brush.leave();
}

void paintArk(const MotifBrush &brush)
{
    brush.enter();
    brush.canvas.rotate(arkRock(brush.frame.time, brush.frame.moving));
    const QBrush wood = fillInk(brush, 0xFF7A5A3A);
    const QBrush darkWood = fillInk(brush, 0xFF5A4028);
    brush.canvas.fillPath(motifPolygon({{-90, -30}, {90, -30}, {72, 4}, {-72, 4}}), wood);
    brush.canvas.fillRect(motifBox(-90, -33, 90, -29), darkWood);
    // The cabin's lower edge at -32 overlaps the deck strip, which begins at -33, so no slit shows
    // between them.
    brush.canvas.fillRect(motifBox(-62, -76, 62, -32), wood);
    for (const double left : {-40, -10, 20})
        brush.canvas.fillRect(motifBox(left, -66, left + 10, -56), darkWood);
    // The roof rests on the cabin's top at -76 and overhangs it by 8 on both sides, 70 against 62.
    brush.canvas.fillPath(motifPolygon({{-70, -76}, {0, -98}, {70, -76}}), darkWood);
    brush.leave();
}

} // namespace lectorio
