/*
 * Paints four objects in design units around the motif's anchor, layer upon layer, between enter()
 * and leave(). Strings, wheel, clay and lamps take their movement from small functions of time
 * that hold no state and return a resting value when motion is off. Colours go through the brush's
 * ink or fillInk, so that the motif's fade reaches pens, fills and gradients alike.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_regalia.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

QRectF regaliaBox(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPen regaliaPen(const MotifBrush &brush, quint32 color, double width, double opacity = 1)
{
    return QPen(QColor::fromRgba(brush.ink(color, opacity)), width, Qt::SolidLine, Qt::RoundCap);
}

// The upper half of the circle of that diameter about the centre.
void strokeUpperHalf(const MotifBrush &brush, QPointF centre, double diameter, const QPen &pen)
{
    QPainterPath arc;
    const QRectF circle(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
    // Without arcMoveTo the path would begin at the origin and arcTo would add a line from there.
    // Qt counts angles counter-clockwise, so -180 from the left point runs over the top to the
    // right.
    arc.arcMoveTo(circle, 180);
    arc.arcTo(circle, 180, -180);
    brush.canvas.strokePath(arc, pen);
}

} // namespace

double harpStringQuiver(int string, double time, bool moving)
{
    // The string's index serves as a phase in radians, so neighbours tremble out of step, about
    // 0.7 s to a cycle and 1.2 units either way.
    return moving ? 1.2 * std::sin(string + 9 * time) : 0;
}

double potterSpin(double time, bool moving)
{
    // The angle passes a full turn after pi seconds and wraps to 0 without a visible jump, as its
    // cosine is the same there.
    return moving ? std::fmod(2 * time, 2 * std::numbers::pi) : 0;
}

double potterClayHeight(double time, bool moving)
{
    return moving ? alternate(6, time) * 0.3 + 0.7 : 1;
}

double throneLampPulse(double time, bool moving)
{
    return moving ? bounce(time, 2.4) * 0.2 + 0.8 : 1;
}

void paintHarp(const MotifBrush &brush)
{
    brush.enter();
    QPainterPath frame;
    // Each moveTo starts a new stroke: left side, right side, top bar and foot.
    frame.moveTo(-18, 0);
    frame.quadTo(-40, -30, -26, -70);
    frame.moveTo(18, 0);
    frame.quadTo(40, -30, 26, -70);
    frame.moveTo(-26, -70);
    frame.lineTo(26, -70);
    frame.moveTo(-18, 0);
    frame.quadTo(0, 8, 18, 0);
    brush.canvas.strokePath(frame, regaliaPen(brush, 0xFF9A7A4E, 4));
    brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(0xFFEFE2C4)), 0.9));
    for (int i = 0; i < 7; ++i) {
        // Strings fan out upwards: the feet run from -18 to 18 and the tops from -25.2 to 25.2,
        // just within the bar's ends at 26. Only the top end quivers.
        const double m = 6 * i - 18;
        const double w = harpStringQuiver(i, brush.frame.time, brush.frame.moving);
        brush.canvas.drawLine(QPointF(m, -2), QPointF(1.4 * m + w, -70));
    }
    brush.leave();
}

void paintPotter(const MotifBrush &brush)
{
    brush.enter();
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, 0xFF7A6247));
    brush.canvas.drawEllipse(regaliaBox(-40, -10, 40, 2));
    brush.canvas.drawRect(regaliaBox(-3, -36, 3, -8));
    brush.canvas.drawEllipse(regaliaBox(-22, -42, 22, -32));
    // The cosine shortens the mark on the wheel as if it turned in depth: full width from -20 to
    // 20 at angle 0, a point at a quarter turn.
    const double c = std::cos(potterSpin(brush.frame.time, brush.frame.moving));
    brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(0xFF5A4A38)), 1.0));
    brush.canvas.drawLine(QPointF(-20 * c, -37), QPointF(20 * c, -37));
    const double h = potterClayHeight(brush.frame.time, brush.frame.moving);
    QPainterPath clay;
    clay.moveTo(-16, -42);
    // Only the upper points scale with h, so the clay stays on the wheel at -42 while its rim
    // moves from -70 at h 1 to -49 at h 0.7.
    clay.cubicTo(-20, -52, -6, -60 * h, -8, -70 * h);
    clay.lineTo(8, -70 * h);
    clay.cubicTo(6, -60 * h, 20, -52, 16, -42);
    clay.closeSubpath();
    brush.canvas.fillPath(clay, fillInk(brush, 0xFFB8714E));
    brush.leave();
}

void paintThrone(const MotifBrush &brush)
{
    brush.enter();
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, 0xFFDDEFF3, 0.7));
    brush.canvas.drawEllipse(regaliaBox(-120, -8, 120, 8));
    // The two arcs are 6 wide at radii 74 and 66, so they cover 71..77 and 63..69 and leave a gap
    // of 2 between them. The seat and back come later and stand in front.
    strokeUpperHalf(brush, {0, -40}, 148, QPen(QColor::fromRgba(brush.ink(0xFF8FCBA6, 0.6)), 6));
    strokeUpperHalf(brush, {0, -40}, 132, QPen(QColor::fromRgba(brush.ink(0xFFC9E8D4, 0.5)), 6));
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, 0xFFD9B25A));
    brush.canvas.drawRoundedRect(regaliaBox(-24, -44, 24, -4), 4, 4);
    brush.canvas.drawRoundedRect(regaliaBox(-20, -80, 20, -40), 6, 6);
    // One pulse drives both the lamps and the glow, so they brighten together.
    const double a = throneLampPulse(brush.frame.time, brush.frame.moving);
    brush.canvas.setBrush(fillInk(brush, 0xFFFFE9A8, a));
    for (int i = 0; i < 7; ++i)
        brush.canvas.drawEllipse(QPointF(16 * i - 48, -10), 3, 3);
    // The gradient's radius equals that of the disc it fills and ends at opacity 0, so the glow
    // shows no rim. It is painted last and tints the throne beneath it.
    QRadialGradient glow(QPointF(0, -50), 130);
    glow.setColorAt(0, QColor::fromRgba(brush.ink(0xFFFFF6D8, 0.5 * a)));
    glow.setColorAt(1, QColor::fromRgba(brush.ink(0xFFFFF6D8, 0)));
    brush.canvas.setBrush(glow);
    brush.canvas.drawEllipse(QPointF(0, -50), 130, 130);
    brush.leave();
}

void paintScroll(const MotifBrush &brush)
{
    brush.enter();
    brush.canvas.fillRect(regaliaBox(-40, -46, 40, -6), fillInk(brush, 0xFFF3E9D2));
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, 0xFF8C6B4A));
    // The rollers reach in to 36 and so cover the sheet's edges at 40.
    brush.canvas.drawRoundedRect(regaliaBox(-48, -50, -36, -2), 6, 6);
    brush.canvas.drawRoundedRect(regaliaBox(36, -50, 48, -2), 6, 6);
    brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(0xFF9C8C6E)), 1.2));
    // The last line of writing stops at 16 instead of 30, like the end of a paragraph. The values
    // are whole numbers, so comparing with == is exact.
    for (const double y : {-38, -30, -22, -14})
        brush.canvas.drawLine(QPointF(-30, y), QPointF(y == -14 ? 16 : 30, y));
    brush.leave();
}

} // namespace lectorio
