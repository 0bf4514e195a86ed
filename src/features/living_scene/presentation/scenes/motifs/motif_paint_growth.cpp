/*
 * Paints plants that grow with the brush's value. Grapes and vine are fixed drawings between enter
 * and leave, whereas sprouts and wheat work out their own places and turn the value into growth,
 * so their bases stay put while they rise. The wheat field is laid out by index arithmetic instead
 * of random numbers, which gives the same field in each frame.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_growth.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_painters.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace lectorio {

namespace {

constexpr quint32 kGrapeColor = 0xFF6B4F8A;
constexpr quint32 kLeafColor = 0xFF6FA05B;
constexpr quint32 kTrellisColor = 0xFF7A6247;

void fillCircles(const MotifBrush &brush, std::initializer_list<QPointF> centres, double radius, quint32 color)
{
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, color));
    for (const QPointF centre : centres)
        brush.canvas.drawEllipse(centre, radius, radius);
}

} // namespace

double sproutGrowth(double value)
{
    // Values above 1 are let through up to 1.12, so growth may overshoot full size a little;
    // negative ones count as 0.
    return std::clamp(value, 0.0, 1.12);
}

int wheatStalkCount(int n)
{
    // A count of 0 still gives 6 stalks, and 100 gives 40.
    return std::clamp(n, 6, 40);
}

WheatStalk wheatStalk(int i, int count, double x, double y, double s, double value, double time, bool moving)
{
    // Growth scales the height only, never the position.
    const double g = std::clamp(value, 0.0, 1.15);
    // Dividing by 2.0 keeps the half step that centres an even count. The remainders vary spacing,
    // base and height: stalk 3 of 6 at scale 1 and value 1 stands at x + 6, y + 5 and is 41 high.
    // The delay grows with i, so the sway passes along the field.
    return {x + (i - (count - 1) / 2.0) * 12 * s + 3 * (i % 3), i % 2 == 1 ? y + 5 : y, (26 + 5 * (i % 4)) * s * g,
            moving ? 4 * alternate(3.2, time, -0.15 * i) - 2 : 0};
}

void paintGrowth(const MotifBrush &brush)
{
    // The garden's own sprouts at their own places; they grow in without fading.
    const QList<Sprout> &sprouts = brush.motif.kind == MotifKind::flowers ? edenFlowers() : edenNearPlants();
    // One growth value per sprout, all alike. Parentheses matter: braces would make a list of two
    // numbers.
    paintSprouts(brush.canvas, sprouts, QList<double>(sprouts.size(), sproutGrowth(brush.value)), brush.faded, 1);
}

void paintGrapes(const MotifBrush &brush)
{
    brush.enter();
    brush.canvas.fillRect(QRectF(QPointF(-40, -78), QPointF(40, -74)), fillInk(brush, kTrellisColor));
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, kGrapeColor));
    // Row r holds 6 - r grapes, centred on x 0: six from -25 to 25 at y -66, down to a single one
    // at y -16. A radius of 5.4 at a spacing of 10 makes them overlap slightly.
    for (int r = 0; r <= 5; ++r)
        for (int j = 0; j <= 5 - r; ++j)
            brush.canvas.drawEllipse(QPointF(10 * (j - (5 - r) / 2.0), 10 * r - 66), 5.4, 5.4);
    brush.canvas.setBrush(fillInk(brush, kLeafColor));
    brush.canvas.drawEllipse(QPointF(-22, -72), 5, 8);
    brush.leave();
}

void paintVine(const MotifBrush &brush)
{
    brush.enter();
    const QBrush trellis = fillInk(brush, kTrellisColor);
    brush.canvas.fillRect(QRectF(QPointF(-42, -60), QPointF(-38, 0)), trellis);
    brush.canvas.fillRect(QRectF(QPointF(38, -60), QPointF(42, 0)), trellis);
    brush.canvas.fillRect(QRectF(QPointF(-42, -60), QPointF(42, -57)), trellis);
    QPainterPath stems;
    stems.moveTo(0, 0);
    stems.cubicTo(-30, -20, 30, -40, -36, -58);
    // A second subpath, so both stems are stroked in one go with no line joining them.
    stems.moveTo(0, -10);
    stems.cubicTo(20, -24, -10, -44, 36, -58);
    brush.canvas.strokePath(stems, QPen(QColor::fromRgba(brush.ink(0xFF5B7A46)), 2.2, Qt::SolidLine, Qt::RoundCap));
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, kLeafColor));
    for (const QPointF leaf :
         {QPointF(-18, -30), QPointF(14, -22), QPointF(-30, -50), QPointF(26, -48), QPointF(0, -40)})
        brush.canvas.drawEllipse(leaf, 7, 5);
    // Two bunches of four, the second being the first moved by 30 and -18.
    fillCircles(brush, {{-8, -18}, {-3, -14}, {-13, -14}, {-8, -10}, {22, -36}, {27, -32}, {17, -32}, {22, -28}}, 2.6,
                kGrapeColor);
    brush.leave();
}

void paintWheat(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const int count = wheatStalkCount(motif.n);
    const QPen stalkPen(QColor::fromRgba(brush.ink(0xFFC9A44F)), 1.4, Qt::SolidLine, Qt::RoundCap);
    const QBrush ear = fillInk(brush, 0xFFE0BE63);
    // The motif's place and scale go into wheatStalk instead of the canvas, so save and restore
    // only keep the pen and brush changes from leaking out.
    brush.canvas.save();
    for (int i = 0; i < count; ++i) {
        const WheatStalk k =
            wheatStalk(i, count, motif.x, motif.y, motif.s, brush.value, brush.frame.time, brush.frame.moving);
        QPainterPath stalk;
        stalk.moveTo(k.x, k.y);
        stalk.quadTo(k.x + k.sway, k.y - 0.6 * k.height, k.x + 1.6 * k.sway, k.y - k.height);
        brush.canvas.strokePath(stalk, stalkPen);
        brush.canvas.setPen(Qt::NoPen);
        brush.canvas.setBrush(ear);
        // The ear uses the same 1.6 times sway as the stalk's tip, so it stays on top while the
        // stalk bends.
        brush.canvas.drawEllipse(QPointF(k.x + 1.6 * k.sway, k.y - k.height - 4), 2 * motif.s, 5.5 * motif.s);
    }
    brush.canvas.restore();
}

} // namespace lectorio
