/*
 * Draws flames, their glow and smoke afresh for each frame, keeping no state in between. Small
 * pure functions turn the time, a phase and the moving flag into flicker, pulse or puff geometry,
 * and the painters put those numbers on the canvas. The fire and smoke motifs bracket their
 * drawing with enter and leave, while the flame and glow helpers draw on whatever origin the
 * caller has set.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kSmokePuffs = 7;

struct FlameLayer {
    quint32 color;
    double size;
    double ink;
};

// Order matters: each layer is smaller than the one before and is painted over it, so the widest
// must come first.
constexpr FlameLayer kFlameLayers[] = {
    {0xFFE8842E, 1.0, 0.85},
    {0xFFF6B84A, 0.68, 0.9},
    {0xFFFFF0B0, 0.36, 0.95},
};

// The phases differ within a row so that neighbouring flames don't flicker in step.
struct FlameRow {
    double dx, width, height, phase;
};

constexpr FlameRow kBushFlames[] = {{-12, 12, 30, 0}, {0, 16, 44, 2}, {12, 12, 32, 4}, {-5, 8, 22, 1}, {6, 8, 24, 3}};
constexpr FlameRow kFurnaceFlames[] = {{-10, 16, 34, 0}, {8, 18, 40, 2.5}, {0, 12, 26, 5}};
constexpr FlameRow kOpenFlames[] = {{-8, 22, 64, 0}, {6, 26, 86, 2}, {0, 16, 50, 4}};

template <std::size_t N> void paintFlameRows(const MotifBrush &brush, const FlameRow (&rows)[N], double dy)
{
    for (const FlameRow &row : rows) {
        // Each offset counts from the row's own origin; without the restore the offsets would add
        // up from flame to flame.
        brush.canvas.save();
        brush.canvas.translate(row.dx, dy);
        paintFlame(brush, row.width, row.height, row.phase);
        brush.canvas.restore();
    }
}

// A door shape standing on y 0: straight sides up to y -side, a half circle over them.
QPainterPath archShape(double halfWidth, double side)
{
    QPainterPath path;
    path.moveTo(-halfWidth, 0);
    path.lineTo(-halfWidth, -side);
    // Qt angles run counterclockwise, so -180 from 180 passes over the top to the right side. With
    // 40 and 50 the crown lies at y -90.
    path.arcTo(QRectF(-halfWidth, -side - halfWidth, 2 * halfWidth, 2 * halfWidth), 180, -180);
    path.lineTo(halfWidth, 0);
    path.closeSubpath();
    return path;
}

void paintBush(const MotifBrush &brush)
{
    // Painted first so that the glow lies behind the leaves; the flames come last, in front of
    // them.
    paintFireGlow(brush, 70, 0.55);
    struct Leaf {
        double x, y, r;
    };
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(fillInk(brush, 0xFF5E6B3F));
    for (const Leaf &leaf :
         {Leaf{0, -14, 16}, Leaf{-14, -8, 12}, Leaf{14, -9, 12}, Leaf{-6, -24, 10}, Leaf{7, -25, 10}})
        brush.canvas.drawEllipse(QPointF(leaf.x, leaf.y), leaf.r, leaf.r);
    brush.canvas.fillRect(QRectF(-2, -8, 4, 8), fillInk(brush, 0xFF4A3B2A));
    paintFlameRows(brush, kBushFlames, -18);
}

void paintFurnace(const MotifBrush &brush)
{
    brush.canvas.fillPath(archShape(40, 50), fillInk(brush, brush.dark ? 0xFF4A3F38 : 0xFF8E7768));
    brush.canvas.fillPath(archShape(24, 36), fillInk(brush, 0xFF1A1210));
    paintFireGlow(brush, 60, 0.7);
    // At most 42 high (40 times a flicker of 1.05), these flames stay below the crown of the
    // opening at y -60.
    paintFlameRows(brush, kFurnaceFlames, 0);
}

} // namespace

FlameSway flameSway(double time, double phase, bool moving)
{
    if (!moving)
        return {};
    const double d = 6 * time + phase;
    // Two sines of different pace keep the flicker irregular, between 0.75 and 1.05. The lean
    // stays within 0.08 either way.
    return {0.9 + 0.1 * std::sin(d) + 0.05 * std::sin(2.3 * d), 0.08 * std::sin(0.7 * d)};
}

double fireGlowPulse(double time, bool moving)
{
    return moving ? 0.85 + 0.15 * bounce(time, 1.6) : 1;
}

FireForm fireForm(int variant)
{
    return variant == 1 ? FireForm::bush : variant == 2 ? FireForm::furnace : FireForm::open;
}

double smokePhase(int puff, double time, bool moving)
{
    // A still column spreads its puffs evenly over the cycle, from 0.07 for puff 0 to 0.93 for
    // puff 6.
    if (!moving)
        return (puff + 0.5) / kSmokePuffs;
    return cyclePhase(6 + 0.7 * puff, time, -0.9 * puff);
}

SmokePuff smokePuff(int puff, double u)
{
    // Opacity is 0 at both ends of the cycle, so a puff doesn't pop when it starts over. It peaks
    // at u 0.1 with 0.405.
    const double fadeIn = u < 0.1 ? u / 0.1 : 1;
    return {12 * std::sin(5 * u + puff) + 4 * puff * u, -20 - 150 * u, 10 + 26 * u, 0.45 * (1 - u) * fadeIn};
}

void paintFlame(const MotifBrush &brush, double width, double height, double phase)
{
    const FlameSway sway = flameSway(brush.frame.time, phase, brush.frame.moving);
    for (const FlameLayer &layer : kFlameLayers) {
        const double w = width * layer.size;
        const double h = height * layer.size;
        const double top = -h * sway.flicker;
        // Lean is a fraction of the height and moves only the upper part: the base corners stay on
        // y 0. All layers share one sway, so they bend together.
        const double tip = h * sway.flicker * sway.lean;
        QPainterPath flame;
        flame.moveTo(-w / 2, 0);
        flame.cubicTo(-w / 2, 0.45 * top, -0.1 * w + tip, 0.7 * top, tip, top);
        flame.cubicTo(0.1 * w + tip, 0.7 * top, w / 2, 0.45 * top, w / 2, 0);
        flame.closeSubpath();
        brush.canvas.fillPath(flame, fillInk(brush, layer.color, layer.ink));
    }
}

void paintFireGlow(const MotifBrush &brush, double radius, double strength)
{
    const double q = fireGlowPulse(brush.frame.time, brush.frame.moving);
    QRadialGradient glow(QPointF(0, 0), radius);
    glow.setColorAt(0, QColor::fromRgba(brush.ink(0xFFF6B84A, strength * q)));
    // This stop ignores the strength, which sets the centre alone. The last stop keeps the same
    // colour at no opacity, giving the disc a soft rim.
    glow.setColorAt(0.45, QColor::fromRgba(brush.ink(0xFFF6B84A, 0.15 * q)));
    glow.setColorAt(1, QColor::fromRgba(brush.ink(0xFFF6B84A, 0)));
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), radius, radius);
    brush.canvas.fillPath(disc, glow);
}

void paintFire(const MotifBrush &brush)
{
    brush.enter();
    switch (fireForm(brush.motif.v)) {
    case FireForm::bush:
        paintBush(brush);
        break;
    case FireForm::furnace:
        paintFurnace(brush);
        break;
    case FireForm::open:
        paintFireGlow(brush, 80, 0.55);
        paintFlameRows(brush, kOpenFlames, 0);
        break;
    }
    brush.leave();
}

void paintSmoke(const MotifBrush &brush)
{
    // A column of smoke keeps its size while it enters: it only fades in.
    brush.enter(false);
    const quint32 color = brush.dark ? 0xFF8C94A0 : 0xFFCFCBC2;
    brush.canvas.setPen(Qt::NoPen);
    for (int i = 0; i < kSmokePuffs; ++i) {
        const SmokePuff puff = smokePuff(i, smokePhase(i, brush.frame.time, brush.frame.moving));
        brush.canvas.setBrush(fillInk(brush, color, puff.opacity));
        brush.canvas.drawEllipse(QPointF(puff.x, puff.y), puff.radius, puff.radius);
    }
    brush.leave();
}

} // namespace lectorio
