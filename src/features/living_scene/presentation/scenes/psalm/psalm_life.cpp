/*
 * Draws the pasture's animals, reeds, ripples and motes from fixed tables, with the motion worked
 * out from the frame's time alone. Each table row carries its own period and phase, so neighbours
 * move out of step. When the frame is not moving, sheep, reeds and ripples take a fixed resting
 * pose, while the motes are left out. Callers pass in growth, opacity or strength, and a value of
 * zero or less draws nothing. The painters that transform the canvas or change its brush save and
 * restore it themselves.
 */
#include "features/living_scene/presentation/scenes/psalm/psalm_life.h"

#include "features/living_scene/application/easing_curve.h"
#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QRadialGradient>

#include <cmath>

namespace lectorio {

namespace {

// While a sheep materialises, its colours are blended from one of these two tints, chosen by its
// group.
constexpr quint32 kFarSheepTint = 0xFFBCC69A;
constexpr quint32 kNearSheepTint = 0xFFA0B07F;
constexpr quint32 kSheepDark = 0xFF4E453B;
constexpr quint32 kWool = 0xFFFAF6EC;
// In sheep units, level with the centre of a standing sheep's shadow; growth is anchored at this
// height.
constexpr double kFeetBelow = 10.5;

struct Ripple final {
    const char *outline;
    double period, phase;
};
constexpr std::array<Ripple, 5> kRipples{{{"M112,727 h40", 3.2, 0.0},
                                          {"M182,736 h56", 4.1, -1.0},
                                          {"M258,733 h34", 3.6, -2.0},
                                          {"M150,742 h30", 4.6, -0.5},
                                          {"M226,718 h24", 3.9, -1.5}}};

// x and y are the top left corner of the mote's box at the start of its rise, and size is its
// diameter, so the painter adds half the size to reach the centre.
struct WarmMote final {
    double x, y, size, period, phase;
};
constexpr std::array<WarmMote, 12> kWarmMotes{{{40, 760, 3, 7.0, 0.0},
                                               {96, 700, 4, 8.6, -1.9},
                                               {140, 780, 3, 10.2, -3.8},
                                               {196, 660, 3, 11.8, -5.7},
                                               {230, 740, 4, 7.0, -7.6},
                                               {268, 690, 3, 8.6, -0.5},
                                               {300, 770, 4, 10.2, -2.4},
                                               {344, 660, 3, 11.8, -4.3},
                                               {390, 730, 3, 7.0, -6.2},
                                               {412, 790, 4, 8.6, -8.1},
                                               {60, 660, 3, 10.2, -1.0},
                                               {176, 820, 3, 11.8, -2.9}}};

// The ease of a half-cycle, reversed on odd cycles: one way per period.
double swingOf(double m, double progress)
{
    // The whole part counts the cycles and picks the direction. fmod keeps the sign, so cycle -1
    // yields -1, which is not 0 and rightly counts as odd.
    const double k = std::floor(m);
    const double e = kEaseInOutCurve(std::clamp(progress, 0.0, 1.0));
    return std::fmod(k, 2) == 0 ? e : 1 - e;
}

} // namespace

// The position in this table is also the index into the growth list given to paintFlock, so
// reordering the rows means reordering that list too. Within a group, later rows are painted over
// earlier ones.
const std::array<Sheep, 7> &psalmFlock()
{
    static constexpr std::array<Sheep, 7> flock{{{122, 694, 0.62, 5.0, -1.0, true, false, 0.0},
                                                 {318, 692, 0.58, 4.4, -2.5, true, false, 0.1},
                                                 {366, 699, 0.55, 5.6, -0.5, true, false, 0.2},
                                                 {74, 806, 1.1, 4.2, -1.8, false, false, 0.3},
                                                 {148, 800, 1.05, 6.0, 0.0, false, true, 0.45},
                                                 {304, 810, 1.15, 4.8, -3.0, false, false, 0.55},
                                                 {380, 798, 1.0, 3.8, -0.8, false, false, 0.65}}};
    return flock;
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The pivot lies at the foot of the clump, which keeps the roots in place while the tips
// sway.
const QList<Reeds> &psalmCornerReeds()
{
    static const QList<Reeds> reeds{
        {QStringLiteral("M18,932 q-2,-14 -8,-22 M22,932 q0,-16 2,-26 M28,932 q3,-12 9,-18"), 23, 932, 1.6, 0xFF8B9D6B,
         6.0, 0.0},
        {QStringLiteral("M404,932 q-2,-14 -8,-22 M408,932 q0,-16 2,-26 M414,932 q3,-12 9,-18"), 409, 932, 1.6,
         0xFF8B9D6B, 5.2, -1.4},
    };
    return reeds;
}

const QList<Reeds> &psalmPondReeds()
{
    static const QList<Reeds> reeds{
        {QStringLiteral("M84,727 v-13 M88,726 v-17 M92,727 v-11"), 88, 727, 1.4, 0xFF8C9A6A, 5.0, 0.0},
        {QStringLiteral("M346,727 v-12 M350,726 v-16 M354,728 v-10"), 350, 727, 1.4, 0xFF8C9A6A, 5.0, -2.0},
    };
    return reeds;
}

double sheepHeadAngle(const Sheep &sheep, const SceneFrame &frame)
{
    if (!frame.moving)
        return sheep.lying ? 1 : 6;
    const double m = (frame.time - sheep.phase) / sheep.period;
    const double f = m - std::floor(m);
    // Swings from -4 to 6 degrees over one period and back over the next.
    if (sheep.lying)
        return 10 * swingOf(m, f) - 4;
    // The clamp in swingOf holds the head still outside the middle 30 % of the cycle. With period
    // 5 and phase -1, time 3 gives f = 0.8 and the head is down at 28 degrees; at time 5 the odd
    // cycle has f = 0.2 and it is still down; by time 8 it is back at 0.
    return 28 * swingOf(m, (f - 0.35) / 0.3);
}

QRectF _oval(double cx, double cy, double rx, double ry)
{
    return {cx - rx, cy - ry, 2 * rx, 2 * ry};
}

// Three transforms are nested: growth about the feet in design units, then the move and scale into
// sheep units, then the head's turn about the neck. The shadow, legs, wool and head are painted in
// that order, so the wool covers the tops of the legs and the head lies over the wool.
void paintSheep(QPainter &canvas, const Sheep &sheep, const FadedColors *faded, double headAngle, double growth,
                double materialise)
{
    if (growth <= 0)
        return;
    const quint32 tint = sheep.far ? kFarSheepTint : kNearSheepTint;
    const auto colour = [&](quint32 c) {
        // Fading comes first, so the blend from the tint ends at the colour the sheep will keep.
        const quint32 own = fadedOr(faded, c);
        return QColor::fromRgba(materialise < 1 ? mixColor(tint, own, std::max(0.0, materialise)) : own);
    };
    canvas.save();
    canvas.setPen(Qt::NoPen);
    // Must be in design units, as the sheep's own scale is not yet applied. A sheep at y = 806
    // with scale 1.1 has its feet at 817.55; at growth 0.5 its centre is drawn at about 811.8 and
    // the feet do not move.
    const QPointF feet(sheep.x, sheep.y + kFeetBelow * sheep.scale);
    canvas.translate(feet);
    canvas.scale(growth, growth);
    canvas.translate(-feet);
    canvas.translate(sheep.x, sheep.y);
    canvas.scale(sheep.scale, sheep.scale);
    if (sheep.lying) {
        canvas.setBrush(colour(0x596F7F52));
        canvas.drawEllipse(_oval(0, 6, 11, 2.2));
    } else {
        canvas.setBrush(colour(0x4D6F7F52));
        canvas.drawEllipse(_oval(0, 10.5, 10, 1.8));
        canvas.setBrush(colour(kSheepDark));
        canvas.drawRoundedRect(QRectF(-5, 5, 1.8, 5), 0.9, 0.9);
        canvas.drawRoundedRect(QRectF(3, 5, 1.8, 5), 0.9, 0.9);
    }
    canvas.setBrush(colour(kWool));
    for (const auto [cx, cy, r] : {std::array{0.0, 0.0, 7.0}, std::array{-7.0, 1.0, 6.0}, std::array{7.0, 1.0, 6.0},
                                   std::array{-3.0, -4.0, 5.5}, std::array{4.0, -4.0, 5.5}})
        canvas.drawEllipse(QPointF(cx, cy), r, r);
    // The head turns about the neck; positive lowers it.
    const QPointF neck(8.4, -0.1);
    canvas.translate(neck);
    canvas.rotate(headAngle);
    canvas.translate(-neck);
    canvas.setBrush(colour(kSheepDark));
    canvas.drawEllipse(_oval(11, 1, 3.4, 4.2));
    canvas.drawEllipse(_oval(9.2, -2.6, 1.9, 1.0));
    canvas.restore();
}

// The growth list is indexed by the whole flock, not by the group. QList::value gives 0 past the
// end, so a short or empty list leaves the remaining sheep undrawn.
void paintFlock(QPainter &canvas, const SceneFrame &frame, const QList<double> &growth, const FadedColors *faded,
                bool far, double materialise)
{
    const std::array<Sheep, 7> &flock = psalmFlock();
    for (std::size_t i = 0; i < flock.size(); ++i)
        if (flock[i].far == far)
            paintSheep(canvas, flock[i], faded, sheepHeadAngle(flock[i], frame), growth.value(qsizetype(i)),
                       materialise);
}

void paintReeds(QPainter &canvas, const SceneFrame &frame, const QList<Reeds> &reeds, const FadedColors *faded,
                double opacity)
{
    if (opacity <= 0)
        return;
    for (const Reeds &clump : reeds) {
        // An alternate value of 0.5 is upright, the same as the still pose; 0 and 1 lean 4 degrees
        // to either side.
        const double sway = frame.moving ? 8 * alternate(clump.period, frame.time, clump.phase) - 4 : 0;
        QPen pen(QColor::fromRgba(dim(fadedOr(faded, clump.color), opacity)), clump.strokeWidth);
        pen.setCapStyle(Qt::RoundCap);
        canvas.save();
        canvas.translate(clump.pivotX, clump.baseY);
        canvas.rotate(sway);
        canvas.translate(-clump.pivotX, -clump.baseY);
        canvas.strokePath(SceneGeometry::path(clump.outline), pen);
        canvas.restore();
    }
}

void paintRipples(QPainter &canvas, const SceneFrame &frame, double strength)
{
    if (strength <= 0)
        return;
    for (const Ripple &ripple : kRipples) {
        // One value drives both drift and brightness. At the still 0.5 the ripple is not shifted
        // and its opacity is 0.44 of the strength.
        const double s = frame.moving ? alternate(ripple.period, frame.time, ripple.phase) : 0.5;
        QPen pen(QColor::fromRgba(withAlpha(0xFFFFFFFF, (0.25 + 0.6 * s) * 0.8 * strength)), 1.2);
        pen.setCapStyle(Qt::RoundCap);
        canvas.save();
        canvas.translate(8 * s - 4, 0);
        canvas.strokePath(SceneGeometry::path(QString::fromLatin1(ripple.outline)), pen);
        canvas.restore();
    }
}

// Both branches give 0.9 at p = 0.2, and the life is 0 at both ends; p = 0.6 gives 0.45.
double warmMoteLife(double p)
{
    return p < 0.2 ? 0.9 * p / 0.2 : 0.9 * (1 - (p - 0.2) / 0.8);
}

void paintWarmMotes(QPainter &canvas, const SceneFrame &frame, double strength)
{
    if (!frame.moving || strength <= 0)
        return;
    canvas.save();
    canvas.setPen(Qt::NoPen);
    for (const WarmMote &mote : kWarmMotes) {
        const double p = cyclePhase(mote.period, frame.time, mote.phase);
        const double e = kEaseInOutCurve(p);
        const double life = warmMoteLife(p);
        const double r = mote.size / 2;
        // Over a cycle the mote rises 90 units and drifts 18 to the right. The jump back to the
        // start is not seen, because its life is 0 there.
        const QPointF centre(mote.x + r + 18 * e, mote.y + r - 90 * e);
        const QColor halo = QColor::fromRgba(withAlpha(0x73FAD68C, 0x73 / 255.0 * life * strength));
        QRadialGradient glow(centre, r + 11);
        glow.setColorAt(0, halo);
        // The halo keeps full strength to 3 units beyond the core, then fades out over the last 8.
        // For size 4, r is 2 and the stop lies at 5/13, about 0.38.
        glow.setColorAt((r + 3) / (r + 11), halo);
        // The same hue at zero alpha, so the rim fades without shifting in colour.
        glow.setColorAt(1, QColor::fromRgba(withAlpha(0x73FAD68C, 0)));
        canvas.setBrush(glow);
        canvas.drawEllipse(centre, r + 11, r + 11);
        canvas.setBrush(QColor::fromRgba(withAlpha(0xF2FADCA0, 0xF2 / 255.0 * life * strength)));
        canvas.drawEllipse(centre, r, r);
    }
    canvas.restore();
}

} // namespace lectorio
