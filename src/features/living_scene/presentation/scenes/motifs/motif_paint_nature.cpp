/*
 * Draws rows and groups of living things from a MotifBrush, which carries the motif's position,
 * count n, scale s and variant v, along with the frame's time and the growth value. Palms and
 * trees are painted copy by copy between enter() and leave(), with rowOffset and moveWithin
 * setting the copy in its place. Birds and sheep skip that pair and work out their own positions
 * on the canvas. Movement is computed afresh from frame.time, so these painters keep no state
 * between frames. With frame.moving off, plants and sheep take a fixed pose, while birds are not
 * drawn.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_nature.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_life.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

constexpr double kPalmSpacing = 60;
constexpr double kTreeSpacing = 46;
constexpr quint32 kTreeTrunk = 0xFF8F7A5C;

const QString kBirdOutline = QStringLiteral("M1,2 Q4.5,1 8,6 Q11.5,1 15,2");
const QString kTreeTrunkOutline = QStringLiteral("M-3.5,0 C-2.5,-16 -4.5,-32 -2,-48 L2.5,-48 C4.5,-32 3,-16 4.5,0 Z");
const QString kTreeBranches = QStringLiteral("M-1,-30 C-7,-37 -13,-41 -19,-43 M1.5,-37 C8,-43 13,-46 19,-47");

QPen roundInk(const MotifBrush &brush, quint32 color, double width)
{
    QPen pen(QColor::fromRgba(brush.ink(color)), width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Copy i of a row of n, centred on the anchor: its offset in design units.
double rowOffset(const MotifBrush &brush, double spacing, int i)
{
    // The 2.0 keeps the halving in floating point: at s 1 and spacing 60, three copies stand at
    // -60, 0 and 60, and two at -30 and 30.
    return spacing * brush.motif.s * (i - (brush.motif.n - 1) / 2.0);
}

// Inside enter(): moves to a design offset from the anchor, so that the copy
// grows about its own foot.
void moveWithin(const MotifBrush &brush, double dx, double dy)
{
    // Must match the scale that enter() puts on the canvas, so that dividing by it leaves the
    // offset constant while value grows. The lower bound of 0.01 keeps the division finite when
    // value is 0.
    const double scale = brush.motif.s * std::clamp(brush.value, 0.01, 2.0);
    brush.canvas.translate(dx / scale, dy / scale);
}

} // namespace

// The dove and the ravens ignore n; for other kinds n is held to 1..6, so 0 gives one bird and 9
// gives six.
int birdCount(const MotifBrush &brush)
{
    switch (brush.motif.kind) {
    case MotifKind::dove:
        return 1;
    case MotifKind::ravens:
        return 3;
    default:
        return std::clamp(brush.motif.n, 1, 6);
    }
}

void paintBirdsMotif(const MotifBrush &brush)
{
    if (!brush.frame.moving)
        return;
    const bool dove = brush.motif.kind == MotifKind::dove;
    const bool ravens = brush.motif.kind == MotifKind::ravens;
    const quint32 colour = dove ? 0xFFFFFDF6 : ravens ? 0xFF1F1B18 : brush.dark ? 0xFFB9C4CE : 0xFF6B6150;
    const QPen pen = roundInk(brush, colour, dove ? 2.0 : 1.5);
    const QPainterPath &shape = SceneGeometry::path(kBirdOutline);
    const double t = brush.frame.time;
    const double flap = wingScaleY(t);
    QPainter &canvas = brush.canvas;
    for (int i = 0; i < birdCount(brush); ++i) {
        // Later birds are slower (30, 37, 44 s and so on), so the spacing between them keeps
        // changing; the dove takes 40 s.
        const double period = dove ? 40 : 30 + 7 * i;
        // fmod keeps the sign of the time, so a negative result is lifted by 1 on the next line.
        // At t 0, bird 1 has phase 9/37, about 0.24, and starts near x 86.
        const double u = std::fmod((t + 9 * i) / period, 1.0);
        const double phase = u < 0 ? u + 1 : u;
        const double x = 520 * phase - 40;
        const double y = (brush.motif.y - 220) + 26 * i + 10 * std::sin(12 * phase + i);
        const double w = (dove ? 22 : 15) * brush.motif.s;
        canvas.save();
        // The flap has to squash the bird about its own middle: move there, scale the height, move
        // back, and only then stretch the 16-unit-wide outline to width w.
        canvas.translate(x + w / 2, y);
        canvas.scale(1, flap);
        canvas.translate(-w / 2, -5);
        canvas.scale(w / 16, 0.56 * w / 16);
        canvas.strokePath(shape, pen);
        canvas.restore();
        if (dove) {
            // The olive leaf does not flap.
            canvas.save();
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(fillInk(brush, 0xFF7E9A5B));
            canvas.drawEllipse(QPointF(x + 0.55 * w, y + 4), 3, 1.2);
            canvas.restore();
        }
    }
}

void paintFlockMotif(const MotifBrush &brush)
{
    const Motif &m = brush.motif;
    // Sheep get their growth as an argument instead of through enter(), and may overshoot to 1.2
    // times.
    const double growth = std::clamp(brush.value, 0.0, 1.2);
    for (int i = 0; i < m.n; ++i) {
        // Odd sheep stand 8 further right and the rows repeat after three, which breaks up the
        // line: at s 1 and n 3 the offsets are (-34, -10.5), (8, -3.5) and (34, 3.5).
        const Sheep sheep{m.x + 34 * m.s * (i - (m.n - 1) / 2.0) + (i % 2 == 1 ? 8 : 0),
                          m.y + 7 * m.s * (i % 3) - 10.5 * m.s,
                          m.s,
                          4 + 0.6 * i,
                          -1.1 * i,
                          m.y < 775,
                          i == 1,
                          0};
        const double angle = brush.frame.moving ? sheepHeadAngle(sheep, brush.frame) : 6;
        paintSheep(brush.canvas, sheep, brush.faded, angle, growth, 1);
    }
}

void paintPalm(const MotifBrush &brush)
{
    QPainter &canvas = brush.canvas;
    for (int i = 0; i < brush.motif.n; ++i) {
        brush.enter();
        moveWithin(brush, rowOffset(brush, kPalmSpacing, i), 0);
        // With alternate() running from 0 to 1, the lean runs from -1.5 to 1.5; adding i to the
        // period keeps the palms out of step.
        const double f = brush.frame.moving ? alternate(4.6 + i, brush.frame.time, -0.8 * i) * 3 - 1.5 : 0;
        QPainterPath trunk;
        trunk.moveTo(-3, 0);
        // The lean f moves the top but not the foot, which stays at -3..3. The fronds below start
        // at f + 10, the middle of the trunk's top, and must follow it.
        trunk.quadTo(f + 4, -50, f + 8, -96);
        trunk.lineTo(f + 12, -96);
        trunk.quadTo(f + 9, -50, 3, 0);
        trunk.closeSubpath();
        canvas.fillPath(trunk, fillInk(brush, 0xFF8A6B4A));
        const QPen frond = roundInk(brush, 0xFF5F8A57, 3);
        for (int k = -3; k <= 3; ++k) {
            // Seven fronds fan out in steps of 0.42 rad around straight up, which is minus a
            // quarter turn because y grows downwards. The middle one is 44 long and the outermost
            // 32. With f 0, the middle frond ends at (10, -128).
            const double a = 0.42 * k - std::numbers::pi / 2 + 0.02 * f;
            const double length = 44 - 4 * std::abs(k);
            QPainterPath leaf;
            leaf.moveTo(f + 10, -96);
            leaf.quadTo(f + 10 + 0.6 * length * std::cos(a), -102 + 0.6 * length * std::sin(a),
                        f + 10 + length * std::cos(a), -84 + length * std::sin(a));
            canvas.strokePath(leaf, frond);
        }
        brush.leave();
    }
}

TreeLook treeLook(int variant)
{
    switch (variant) {
    case 1:
        return {0xFF3F6B4F, 0xFF5E8A66, 1.35};
    case 2:
        return {0xFF6FA05B, 0xFF93BE7A, 1.0};
    case 3:
        return {0xFF9AAE7A, 0xFFB8C89A, 0.95};
    case 4:
        return {0xFFA8A37E, 0xFFC2BD98, 0.6};
    case 5:
        return {0xFF7FA86A, 0xFFA2C58B, 1.0};
    default:
        return {0xFF8A9A78, 0xFFB3BFA0, 1.0};
    }
}

void paintTreeMotif(const MotifBrush &brush)
{
    QPainter &canvas = brush.canvas;
    const TreeLook look = treeLook(brush.motif.v);
    for (int i = 0; i < brush.motif.n; ++i) {
        brush.enter();
        // Odd trees stand 6 * s lower, so the row does not look ruled.
        moveWithin(brush, rowOffset(brush, kTreeSpacing, i), i % 2 == 1 ? 6 * brush.motif.s : 0);
        // The height is applied after the move, so it stretches the tree from its foot without
        // shifting its place. Variant 1 lifts the crown's top from -103 to about -139.
        canvas.scale(1, look.height);
        // The angle is in degrees, within 0.6 either way, and turns about the foot because that is
        // now the origin.
        const double sway = brush.frame.moving ? alternate(5 + 0.7 * i, brush.frame.time, -i) * 1.2 - 0.6 : 0;
        canvas.rotate(sway);
        canvas.fillPath(SceneGeometry::path(kTreeTrunkOutline), fillInk(brush, kTreeTrunk));
        canvas.strokePath(SceneGeometry::path(kTreeBranches), roundInk(brush, kTreeTrunk, 1.8));
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(fillInk(brush, look.foliage));
        for (const auto [cx, cy, r] :
             {std::array{0.0, -66.0, 21.0}, std::array{-17.0, -57.0, 15.0}, std::array{17.0, -57.0, 15.0},
              std::array{-11.0, -78.0, 14.0}, std::array{11.0, -79.0, 14.0}, std::array{0.0, -90.0, 13.0}})
            canvas.drawEllipse(QPointF(cx, cy), r, r);
        canvas.setBrush(fillInk(brush, look.highlight));
        for (const auto [cx, cy, r] :
             {std::array{-8.0, -86.0, 6.0}, std::array{7.0, -94.0, 5.0}, std::array{-21.0, -65.0, 5.0}})
            canvas.drawEllipse(QPointF(cx, cy), r, r);
        if (brush.motif.v == 3) {
            // The strands swing three times as far as the crown leans.
            const QPen strand = roundInk(brush, look.foliage, 1.4);
            for (const double xk : {-24.0, -12.0, 0.0, 12.0, 24.0}) {
                QPainterPath hanging;
                // Strands start inside the crown at -60 and end at -6, just above the ground; only
                // their control point stays unmoved by the sway.
                hanging.moveTo(xk, -60);
                hanging.quadTo(xk + 4, -30, xk + 3 * sway, -6);
                canvas.strokePath(hanging, strand);
            }
        }
        if (brush.motif.v == 5) {
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(fillInk(brush, 0xFFD9784E));
            for (const QPointF fruit : {QPointF(-12, -60), QPointF(6, -70), QPointF(14, -54), QPointF(-4, -80)})
                canvas.drawEllipse(fruit, 2.6, 2.6);
        }
        brush.leave();
    }
}

} // namespace lectorio
