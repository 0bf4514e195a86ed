/*
 * Paints the parted sea in three passes: the sky with its glow, stars and wind, then the sea with
 * the dry path, then the walls of water. Just the left wall is described; mirrorWalls paints it a
 * second time, reflected, for the right. Its outline grows from the crest points to the crest
 * path, the closed wall path and finally leftWall, which widens it for broad canvases. The ground
 * value fades the path in, and parting raises the walls.
 */
#include "features/living_scene/presentation/scenes/exodus/exodus_paint.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/star_field.h"

#include <QLinearGradient>

namespace lectorio {

namespace {

const QString kFarShore =
    QStringLiteral("M140,614 C160,602 180,598 198,604 C210,608 222,601 238,597 C254,593 270,600 290,614 Z");
// Symmetric about x 215, the axis mirrorWalls uses, so both walls meet its edges: 204 reflects to
// 226 and 92 to 338.
const QString kDryPath = QStringLiteral("M204,612 L226,612 L338,932 L92,932 Z");
const QString kPathLight = QStringLiteral("M212,612 L218,612 L262,932 L168,932 Z");
// Two strips along the borders of the dry path, 2 wide at the far end and 22 at the near end.
const QString kPathEdges = QStringLiteral("M204,612 L92,932 L114,932 L206,612 Z M226,612 L338,932 L316,932 L224,612 Z");
const QString kSandRipples =
    QStringLiteral("M150,902 q20,-6 40,0 M236,864 q18,-5 36,0 M184,798 q14,-4 28,0 M228,736 q10,-3 20,0 "
                   "M200,702 q8,-2 16,0 M160,918 q22,-6 44,0 M266,910 q20,-6 40,0 M214,672 q6,-2 12,0");
// Its slanted side is the left border of kDryPath, so water and sand meet without a gap.
const QString kSideWater = QStringLiteral("M-10,612 L204,612 L92,932 L-10,932 Z");

struct Puddle final {
    double cx, cy, rx, ry, alpha;
};
constexpr std::array<Puddle, 3> kPuddles{{{190, 880, 26, 5, 0.22}, {252, 818, 18, 4, 0.20}, {208, 758, 12, 3, 0.18}}};

void _paintWind(QPainter &canvas, const SceneFrame &frame, double strength)
{
    if (strength <= 0 || !frame.moving)
        return;
    constexpr quint32 kStreak = 0xFFC8E2F2;
    for (const Gust &gust : kGusts) {
        const double g = gustLeftEdge(gust, frame.time);
        // The gradient spans exactly the rectangle filled below, so the streak is transparent at
        // both ends and strongest in the middle, at 0.4 of the wind strength.
        QLinearGradient streak(g, 0, g + gust.length, 0);
        streak.setColorAt(0, QColor::fromRgba(withAlpha(kStreak, 0)));
        streak.setColorAt(0.5, QColor::fromRgba(withAlpha(kStreak, 0.4 * strength)));
        streak.setColorAt(1, QColor::fromRgba(withAlpha(kStreak, 0)));
        canvas.fillRect(QRectF(g, gust.y, gust.length, 1), streak);
    }
}

// The left wall, and on a canvas wider than the design area its continuation
// out to the viewport's left edge, filled as one shape so that no seam shows.
QPainterPath leftWall(double viewportLeft)
{
    // A copy of its own, so the fill rule and the added part do not alter the path that
    // SceneGeometry hands out.
    QPainterPath wall = SceneGeometry::path(exodusLeftWallPath());
    const QPointF outer = exodusCrestLine().front();
    if (viewportLeft >= outer.x())
        return wall;
    // Along the crest's first step, so that it overlaps the wall only below the crest.
    const QPointF next = exodusCrestLine()[1];
    QPainterPath beyond;
    beyond.moveTo(viewportLeft, outer.y());
    beyond.lineTo(outer);
    beyond.lineTo(next);
    beyond.lineTo(next.x(), kExodusHorizon);
    beyond.lineTo(viewportLeft, kExodusHorizon);
    beyond.closeSubpath();
    // The two parts overlap between x -10 and -6.4. Under the odd-even rule that strip would
    // become a hole; with winding it is filled, because both outlines run in the same direction.
    wall.setFillRule(Qt::WindingFill);
    wall.addPath(beyond);
    return wall;
}

} // namespace

double gustLeftEdge(const Gust &gust, double time)
{
    // As the phase goes from 0 to 1 the edge moves left from 480 to -200; at 0.5 it is at 140.
    return 480 - 680 * cyclePhase(gust.period, time, gust.delay);
}

const QList<QPointF> &exodusCrestLine()
{
    // Runs from left to right in steps of about 3.6 and falls towards the path. leftWall relies on
    // the first two points, and the wall path on the last one lying at x 204, straight above the
    // corner of the dry path.
    static const QList<QPointF> points{
        // scallop 1
        {-10.0, 391.5},
        {-6.4, 398.1},
        {-2.9, 404.5},
        {0.7, 410.5},
        {4.3, 415.9},
        {7.8, 420.6},
        {11.4, 424.5},
        {15.0, 427.6},
        {18.5, 429.8},
        {22.1, 431.3},
        {25.7, 432.3},
        {29.2, 432.8},
        // scallop 2
        {32.8, 433.1},
        {36.4, 439.1},
        {39.9, 444.8},
        {43.5, 450.3},
        {47.1, 455.3},
        {50.6, 459.7},
        {54.2, 463.5},
        {57.8, 466.6},
        {61.3, 469.1},
        {64.9, 471.1},
        {68.5, 472.6},
        {72.0, 473.7},
        // scallop 3
        {75.6, 474.7},
        {79.2, 480.0},
        {82.7, 485.1},
        {86.3, 490.1},
        {89.9, 494.6},
        {93.4, 498.8},
        {97.0, 502.5},
        {100.6, 505.7},
        {104.1, 508.4},
        {107.7, 510.8},
        {111.3, 512.8},
        {114.8, 514.5},
        // scallop 4
        {118.4, 516.1},
        {122.0, 520.8},
        {125.5, 525.4},
        {129.1, 529.8},
        {132.7, 534.0},
        {136.2, 537.9},
        {139.8, 541.5},
        {143.4, 544.8},
        {146.9, 547.8},
        {150.5, 550.5},
        {154.1, 553.0},
        {157.6, 555.3},
        // scallop 5
        {161.2, 557.5},
        {164.8, 561.6},
        {168.3, 565.6},
        {171.9, 569.5},
        {175.5, 573.3},
        {179.0, 577.0},
        {182.6, 580.5},
        {186.2, 583.8},
        {189.7, 587.0},
        {193.3, 590.0},
        {196.9, 592.9},
        {200.4, 595.7},
        {204.0, 598.5},
    };
    return points;
}

const QString &exodusCrestPath()
{
    static const QString path = [] {
        QStringList parts;
        for (const QPointF &point : exodusCrestLine())
            parts.push_back(QStringLiteral("%1,%2").arg(point.x(), 0, 'f', 1).arg(point.y(), 0, 'f', 1));
        // Gives "M-10.0,391.5 L-6.4,398.1" and so on, left open so that a caller can stroke it or
        // append to it.
        return QStringLiteral("M") + parts.join(QStringLiteral(" L"));
    }();
    return path;
}

const QString &exodusLeftWallPath()
{
    // Goes on from the last crest point (204, 598.5) down to the foot, back to x -10 and up again
    // by closing. The 612 has to agree with kExodusHorizon, from which the continuation in
    // leftWall and the scaling in climbWalls are measured.
    static const QString path = exodusCrestPath() + QStringLiteral(" L204,612 L-10,612 Z");
    return path;
}

// Scales heights about the horizon, which itself stays in place: with parting 0.5 a point 100
// above it is drawn 50 above it. The transform is left on the canvas, so the caller has to save
// and restore around it.
void climbWalls(QPainter &canvas, double parting)
{
    canvas.translate(0, kExodusHorizon);
    canvas.scale(1, parting);
    canvas.translate(0, -kExodusHorizon);
}

// Runs the callback twice, the second time with x turned into 430 - x. The first run is not
// wrapped in save and restore, so a callback has to undo its own canvas changes or they carry over
// into the second.
void mirrorWalls(QPainter &canvas, const std::function<void()> &paint)
{
    paint();
    canvas.save();
    canvas.translate(430, 0);
    canvas.scale(-1, 1);
    paint();
    canvas.restore();
}

void paintExodusBack(QPainter &canvas, const ExodusShaders &s, const ExodusValues &v, const SceneFrame &frame)
{
    const QRectF viewport = frame.transform.designViewport();
    canvas.fillRect(viewport, *s.sky.build());
    // The glow over the horizon breathes every 8 s.
    const double glow = frame.moving ? 0.75 + 0.25 * bounce(frame.time, 8) : 0.875;
    // A still scene uses 0.875, the middle between 0.75 and 1, which the formula gives for a
    // bounce of 0 and of 1.
    canvas.fillRect(viewport, *s.horizonGlow.build(nullptr, glow));
    _paintStars(canvas, frame, 1);
    if (v.dawn > 0)
        canvas.fillRect(QRectF(QPointF(viewport.left(), 560), QPointF(viewport.right(), 660)),
                        *s.dawnGlow.build(nullptr, v.dawn));
    _paintWind(canvas, frame, v.wind);
}

void paintExodusLand(QPainter &canvas, const ExodusShaders &s, const ExodusValues &v, const SceneFrame &frame)
{
    const QRectF viewport = frame.transform.designViewport();
    canvas.fillRect(QRectF(QPointF(viewport.left(), kExodusHorizon), viewport.bottomRight()), *s.sea.build());
    canvas.fillPath(SceneGeometry::path(kFarShore), QColor::fromRgba(0xFF172740));
    if (v.ground <= 0)
        return;
    canvas.fillPath(SceneGeometry::path(kDryPath), *s.sand.build(nullptr, v.ground));
    // The light keeps 35 percent of its strength without any path glow and still fades with the
    // ground: a glow of 0.4 on ground 0.5 gives (0.35 + 0.26) * 0.5 = 0.305.
    canvas.fillPath(SceneGeometry::path(kPathLight),
                    *s.pathLight.build(nullptr, (0.35 + 0.65 * v.pathGlow) * v.ground));
    canvas.fillPath(SceneGeometry::path(kPathEdges), QColor::fromRgba(dim(0x99232428, v.ground)));
    // The puddles set the painter's own pen and brush, which must not leak into later painting.
    canvas.save();
    canvas.setPen(Qt::NoPen);
    for (const Puddle &puddle : kPuddles) {
        canvas.setBrush(QColor::fromRgba(withAlpha(0xFF9DB4C7, puddle.alpha * v.ground)));
        canvas.drawEllipse(QPointF(puddle.cx, puddle.cy), puddle.rx, puddle.ry);
    }
    QPen ripple(QColor::fromRgba(dim(withAlpha(0xFFE6D7B4, 0.18), v.ground)), 1.2);
    ripple.setCapStyle(Qt::RoundCap);
    canvas.strokePath(SceneGeometry::path(kSandRipples), ripple);
    canvas.restore();
}

void paintExodusWalls(QPainter &canvas, const ExodusShaders &s, const ExodusValues &v, const SceneFrame &frame)
{
    // Also keeps climbWalls from squeezing the wall to almost no height.
    if (v.parting <= kExodusMinParting)
        return;
    // Both brushes and the wall outline are made once here and used for the two sides.
    const auto sheen = s.wallSheen.build(nullptr, v.parting);
    const auto water = s.sea.build();
    const QPainterPath wall = leftWall(frame.transform.designViewport().left());
    mirrorWalls(canvas, [&] {
        // Painted before climbWalls, so the water beside the path keeps its shape while the walls
        // rise; parting changes just the strength of its sheen.
        canvas.fillPath(SceneGeometry::path(kSideWater), *sheen);
        canvas.save();
        climbWalls(canvas, v.parting);
        // The sheen goes over the water on the same outline, so the wall gains height and shine
        // together.
        canvas.fillPath(wall, *water);
        canvas.fillPath(wall, *sheen);
        canvas.restore();
    });
}

} // namespace lectorio
