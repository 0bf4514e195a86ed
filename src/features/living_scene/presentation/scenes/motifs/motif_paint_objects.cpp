/*
 * Paints single objects in design units around the motif's anchor, back to front, between enter()
 * and leave(). Small fill helpers take care of colour through fillInk, but leave the pen alone, so
 * a painter sets NoPen before using the oval and circle helpers. The moving parts come from four
 * functions of time and the moving flag alone, which return a fixed resting value when motion is
 * off.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_objects.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QPainterPath>
#include <QPen>

namespace lectorio {

namespace {

QRectF box(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void fillOval(const MotifBrush &brush, const QRectF &bounds, quint32 color)
{
    brush.canvas.setBrush(fillInk(brush, color));
    brush.canvas.drawEllipse(bounds);
}

void fillCircle(const MotifBrush &brush, QPointF centre, double radius, quint32 color, double opacity = 1)
{
    brush.canvas.setBrush(fillInk(brush, color, opacity));
    brush.canvas.drawEllipse(centre, radius, radius);
}

void fillTriangle(const MotifBrush &brush, QPointF a, QPointF b, QPointF c, quint32 color)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    brush.canvas.fillPath(path, fillInk(brush, color));
}

void paintLion(const MotifBrush &brush, double offset, double mirror)
{
    brush.canvas.save();
    brush.canvas.translate(offset, 0);
    // Mirroring comes after the move, so the offset itself is not flipped. With -30 and 1, then 32
    // and -1, the manes lie at -10 and 12 and the lions face each other.
    brush.canvas.scale(mirror, 1);
    brush.canvas.setPen(Qt::NoPen);
    fillOval(brush, box(-24, -18, 24, 0), 0xFFB8925A);
    // The offset shifts the swing's timing, so the two tails do not move together. Only the tail's
    // control point and tip use w; its root stays on the body.
    const double w = lionTailSwing(offset, brush.frame.time, brush.frame.moving);
    QPainterPath tail;
    tail.moveTo(-22, -8);
    tail.quadTo(-34, w - 6, -38, w - 14);
    brush.canvas.strokePath(tail, QPen(QColor::fromRgba(brush.ink(0xFF8A6535)), 2, Qt::SolidLine, Qt::RoundCap));
    fillCircle(brush, {20, -18}, 11, 0xFF8A6535);
    fillCircle(brush, {22, -17}, 7, 0xFFB8925A);
    fillCircle(brush, {25, -18}, 1.2, 0xFF241B12);
    brush.canvas.restore();
}

} // namespace

double fishBob(double time, bool moving)
{
    // The resting 3 is the middle of a bob of 0 to 6, given a bounce() between 0 and 1.
    return moving ? bounce(time, 5) * 6 : 3;
}

double fishDropletRise(int droplet, double time, bool moving)
{
    // Droplets 0, 1 and 2 have periods of 2, 2.5 and 3 and different delays, so they do not rise
    // as one.
    return moving ? alternate(2 + 0.5 * droplet, time, -droplet) : 0.5;
}

double lionTailSwing(double offset, double time, bool moving)
{
    return moving ? alternate(2.6, time, offset / 10) * 4 - 2 : 0;
}

double wellRopeSway(double time, bool moving)
{
    return moving ? alternate(3, time) * 3 - 1.5 : 0;
}

void paintGreatFish(const MotifBrush &brush)
{
    brush.enter();
    // Moving the canvas once carries body, fin, eye and spout together.
    brush.canvas.translate(0, fishBob(brush.frame.time, brush.frame.moving));
    brush.canvas.setPen(Qt::NoPen);
    const quint32 body = brush.dark ? 0xFF2B4152 : 0xFF4F6B7C;
    fillOval(brush, box(-90, -30, 60, 14), body);
    // The tail begins at x 56, inside the oval that ends at 60, so no gap shows between them.
    fillTriangle(brush, {56, -8}, {96, -34}, {92, 6}, body);
    fillTriangle(brush, {-20, -30}, {-8, -48}, {6, -30}, body);
    fillCircle(brush, {-66, -14}, 3, 0xFFE8EEF2);
    fillCircle(brush, {-65, -14}, 1.4, 0xFF121A20);
    for (int i = 0; i < 3; ++i) {
        // A droplet fades as it rises: at e 0 it is at -40 with opacity 0.7, at 0.5 at -55 with
        // 0.35, and at 1 at -70 and invisible. The literal -70.0 below makes the x a double, since
        // braces would refuse a narrowing from int.
        const double e = fishDropletRise(i, brush.frame.time, brush.frame.moving);
        fillCircle(brush, {-70.0 - 12 * i, -40 - 30 * e}, 2 + i, 0xFFDCE8EE, 0.7 * (1 - e));
    }
    brush.leave();
}

void paintLions(const MotifBrush &brush)
{
    brush.enter();
    // The den has to be filled before the lions, or it would cover them.
    if (brush.motif.v == 1) {
        QPainterPath den;
        den.moveTo(-80, 0);
        den.lineTo(-80, -40);
        den.quadTo(-80, -90, 0, -90);
        den.quadTo(80, -90, 80, -40);
        den.lineTo(80, 0);
        den.closeSubpath();
        brush.canvas.fillPath(den, fillInk(brush, 0xFF14110F));
    }
    paintLion(brush, -30, 1);
    paintLion(brush, 32, -1);
    brush.leave();
}

void paintWell(const MotifBrush &brush)
{
    brush.enter();
    brush.canvas.setPen(Qt::NoPen);
    fillOval(brush, box(-26, -12, 26, 2), 0xFF8C7F6A);
    // The wall hides the upper half of the base oval, so only its curved lower edge shows; the rim
    // and the dark opening then go on top.
    brush.canvas.fillRect(box(-26, -24, 26, -6), fillInk(brush, 0xFFB0A38E));
    fillOval(brush, box(-26, -30, 26, -16), 0xFF8C7F6A);
    fillOval(brush, box(-18, -28, 18, -18), 0xFF2E3A44);
    const QBrush frame = fillInk(brush, 0xFF7A6247);
    brush.canvas.fillRect(box(-22, -64, -18, -24), frame);
    brush.canvas.fillRect(box(18, -64, 22, -24), frame);
    brush.canvas.fillRect(box(-24, -66, 24, -62), frame);
    // The rope is fixed at the beam and only its lower end moves. The bucket is centred on the
    // same a, so it stays on the rope.
    const double a = wellRopeSway(brush.frame.time, brush.frame.moving);
    brush.canvas.setPen(QPen(QColor::fromRgba(brush.ink(0xFF5A4A38)), 1.2));
    brush.canvas.drawLine(QPointF(0, -64), QPointF(a, -40));
    brush.canvas.fillRect(box(a - 5, -40, a + 5, -32), frame);
    brush.leave();
}

} // namespace lectorio
