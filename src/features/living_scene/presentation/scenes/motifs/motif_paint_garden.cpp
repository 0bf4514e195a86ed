/*
 * Paints the sword, the hiding pair and the serpent, each as a stack of shapes whose order decides
 * what covers what. The motion comes from small functions of time that rest at 0 when the scene is
 * still, and each painter applies its value to one part only: the sword but not its glow, the
 * heads but not the bushes, the serpent's front but not its coils. Flames and glow are borrowed
 * from the fire motif.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_garden.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QPainterPath>
#include <QPen>

namespace lectorio {

namespace {

constexpr quint32 kSwordGold = 0xFFD9B25A;
constexpr quint32 kSerpentGreen = 0xFF6E7F4A;

struct GardenBush {
    double x, y, r, shade;
};

// Bushes are split by depth because the heads are painted between the two groups.
constexpr GardenBush kBushesBehind[] = {{-20, -42, 18, 0.9}, {24, -40, 16, 0.85}};
constexpr GardenBush kBushesInFront[] = {{-18, -20, 20, 0.35}, {20, -18, 19, 0.3}, {2, -12, 16, 0.15}};

struct HidingHead {
    double x, y;
    quint32 skin, hair;
    bool longHair;
};

constexpr HidingHead kHidingHeads[] = {{-14, -55, 0xFFD9B18E, 0xFF3B2A1E, false},
                                       {12, -53, 0xFFE2BC98, 0xFF5A3A24, true}};

// Sets its own pen and brush at the start, since the outline of the previous head leaves a visible
// pen behind.
void paintHead(const MotifBrush &brush, const HidingHead &head, double bob)
{
    const double x = head.x;
    const double y = head.y + bob;
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, head.skin));
    brush.canvas.drawEllipse(QPointF(x, y), 8.5, 8.5);
    const double e = hairCapDepth(head.longHair);
    QPainterPath cap;
    cap.moveTo(x - 8.5, y - 1);
    // Over the top of the head, from its left side to its right.
    cap.arcTo(QRectF(x - 8.5, y - 9.5, 17, 17), 180, -180);
    // The cap narrows from 8.5 to 7 on each side. For short hair it ends 2 below the centre and
    // leaves the lower face showing; for long hair it ends at 9, just past the head's radius of
    // 8.5.
    cap.lineTo(x + 7, y + e);
    cap.lineTo(x - 7, y + e);
    cap.closeSubpath();
    brush.canvas.fillPath(cap, fillInk(brush, head.hair));
    brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(head.hair, 0.35)), 0.8));
    // The skin brush is still set here; without clearing it the outline circle would be filled and
    // cover the hair.
    brush.canvas.setBrush(Qt::NoBrush);
    brush.canvas.drawEllipse(QPointF(x, y), 8.5, 8.5);
}

// Only the last curve depends on w, so the coils stay fixed while the front end sways from side to
// side.
QPainterPath serpentBody(double w)
{
    QPainterPath body;
    body.moveTo(-19, -43);
    body.cubicTo(-34, -40, -36, -22, -22, -20);
    body.cubicTo(-8, -18, -4, -32, -16, -36);
    body.cubicTo(-30, -40, -34, -18, -20, -10);
    body.cubicTo(-12, -6, w - 4, -8, w, -16);
    return body;
}

} // namespace

double swordSwing(double time, bool moving)
{
    // Centred on zero: 0 from alternate gives -12 degrees, 0.5 gives 0 and 1 gives 12.
    return moving ? 24 * alternate(3.2, time) - 12 : 0;
}

double hidingBob(double time, bool moving)
{
    // Positive values move the heads down, as y grows downwards, so they dip behind the front
    // bushes.
    return moving ? 1.5 * bounce(time, 5) : 0;
}

double serpentSway(double time, bool moving)
{
    return moving ? 2 * alternate(2.8, time) - 1 : 0;
}

bool serpentTongueOut(double time, bool moving)
{
    // The still phase of 0.3 lies beyond the 0.18 limit, which keeps the tongue in.
    return (moving ? cyclePhase(2.4, time) : 0.3) < 0.18;
}

double hairCapDepth(bool longHair)
{
    return longHair ? 9 : 2;
}

// Offsets and radii are multiples of r, so a bush keeps its shape at any size: with r 20 the left
// lobe sits 18 to the left and 5 down, with a radius of 15. The same shade mixes both leaf and
// highlight.
void _bush(const MotifBrush &brush, double x, double y, double r, double shade)
{
    const quint32 leaf = mixColor(0xFF6F9A5A, 0xFF4E7A45, shade);
    const quint32 highlight = mixColor(0xFF93BE7A, 0xFF6F9A5A, shade);
    struct Circle {
        double dx, dy, radius;
    };
    // Needed for the front bushes: the heads painted before them leave an outline pen set.
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, leaf));
    for (const Circle &c : {Circle{0, 0, 1}, Circle{-0.9, 0.25, 0.75}, Circle{0.9, 0.2, 0.75}, Circle{-0.4, -0.5, 0.7},
                            Circle{0.5, -0.5, 0.65}})
        brush.canvas.drawEllipse(QPointF(x + c.dx * r, y + c.dy * r), c.radius * r, c.radius * r);
    brush.canvas.setBrush(fillInk(brush, highlight));
    brush.canvas.drawEllipse(QPointF(x - 0.3 * r, y - 0.55 * r), 0.35 * r, 0.35 * r);
    brush.canvas.drawEllipse(QPointF(x + 0.5 * r, y - 0.3 * r), 0.3 * r, 0.3 * r);
}

void paintFlamingSword(const MotifBrush &brush)
{
    brush.enter();
    // The glow stays put while the sword and its flames swing.
    paintFireGlow(brush, 70, 0.5);
    // From here on everything turns about the origin, which lies at the foot of the hilt.
    brush.canvas.rotate(swordSwing(brush.frame.time, brush.frame.moving));
    paintFlame(brush, 26, 84, 0);
    paintFlame(brush, 16, 66, 3);
    QPainterPath blade;
    // Painted over both flames, the blade reaches y -76: a still flame of 84 shows above its
    // point, the one of 66 doesn't.
    blade.moveTo(-3.5, -10);
    blade.lineTo(0, -76);
    blade.lineTo(3.5, -10);
    blade.closeSubpath();
    brush.canvas.fillPath(blade, fillInk(brush, 0xFFFFF6D8, 0.95));
    brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(kSwordGold, 0.7)), 0.8));
    brush.canvas.drawLine(QPointF(0, -12), QPointF(0, -70));
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, kSwordGold));
    brush.canvas.drawRoundedRect(QRectF(QPointF(-12, -12), QPointF(12, -8)), 2, 2);
    brush.canvas.setBrush(fillInk(brush, 0xFF6E5238));
    brush.canvas.drawRoundedRect(QRectF(QPointF(-2.5, -8), QPointF(2.5, 1)), 1.5, 1.5);
    brush.canvas.setBrush(fillInk(brush, kSwordGold));
    brush.canvas.drawEllipse(QPointF(0, 1), 2.4, 2.4);
    brush.leave();
}

void paintHiding(const MotifBrush &brush)
{
    brush.enter();
    for (const GardenBush &b : kBushesBehind)
        _bush(brush, b.x, b.y, b.r, b.shade);
    const double bob = hidingBob(brush.frame.time, brush.frame.moving);
    for (const HidingHead &head : kHidingHeads)
        paintHead(brush, head, bob);
    for (const GardenBush &b : kBushesInFront)
        _bush(brush, b.x, b.y, b.r, b.shade);
    brush.leave();
}

void paintSerpent(const MotifBrush &brush)
{
    brush.enter();
    const double w = serpentSway(brush.frame.time, brush.frame.moving);
    const QPainterPath body = serpentBody(w);
    // A wide dark stroke under a narrow light one on the same path leaves a dark edge along both
    // sides.
    brush.canvas.strokePath(
        body, QPen(QColor::fromRgba(brush.ink(kSerpentGreen)), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    brush.canvas.strokePath(
        body, QPen(QColor::fromRgba(brush.ink(0xFFA9B77E)), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QList<ContourMetrics> contours = SceneGeometry::metricsOf(body);
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, 0xFF4E5C33));
    // Taking the front of an empty list isn't allowed, so a body without contours simply gets no
    // spots.
    if (!contours.isEmpty()) {
        const ContourMetrics &contour = contours.front();
        // Fractions of the length, not fixed points, keep the spots on the body as it sways.
        for (const double at : {0.12, 0.3, 0.5, 0.68, 0.86})
            brush.canvas.drawEllipse(contour.pointAt(at * contour.length()), 1.6, 1.6);
    }
    // Tied to the same sway as the body's end. The back of the head lies at w - 4, so it overlaps
    // the neck, which ends at w, and no gap opens.
    const double hx = w + 3;
    QPainterPath head;
    head.moveTo(hx - 7, -23);
    head.quadTo(hx + 9, -25, hx + 10, -19);
    head.quadTo(hx + 9, -13, hx - 7, -15);
    head.closeSubpath();
    brush.canvas.fillPath(head, fillInk(brush, kSerpentGreen));
    brush.canvas.setBrush(fillInk(brush, 0xFF1E1B14));
    brush.canvas.drawEllipse(QPointF(hx + 3, -20.6), 1.3, 1.3);
    if (serpentTongueOut(brush.frame.time, brush.frame.moving)) {
        brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(0xFFB8413A)), 0.9));
        // One straight piece, then two short ones that fork from its end at hx + 15.
        brush.canvas.drawLine(QPointF(hx + 10, -19), QPointF(hx + 15, -19));
        brush.canvas.drawLine(QPointF(hx + 15, -19), QPointF(hx + 17.5, -20.8));
        brush.canvas.drawLine(QPointF(hx + 15, -19), QPointF(hx + 17.5, -17.2));
    }
    brush.leave();
}

} // namespace lectorio
