/*
 * Draws the trees, glows, glints, leaves and sparkles straight from the frame's clock, keeping no
 * state between frames. The painters return early at zero strength or growth and restore the
 * canvas when done. When the frame isn't moving, glows, glints and sparkles hold a fixed pose and
 * the leaves are left out.
 */
#include "features/living_scene/presentation/scenes/revelation/revelation_life.h"

#include "features/living_scene/application/easing_curve.h"
#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/recipe/terrain_structures.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr quint32 kTrunk = 0xFF8F7A5C;
constexpr quint32 kFoliage = 0xFF8DAA70;
constexpr quint32 kTreeHighlight = 0xFFA9C38C;
// In tree units, so the glow grows with its tree: it spans 16 to 124 above the foot, around
// foliage that spans 42 to 103.
constexpr QPointF kGlowCenter(0, -70);
constexpr double kGlowRadius = 54;

struct TreeCircle final {
    double x, y, r;
};
constexpr std::array<TreeCircle, 6> kFoliageCircles{
    {{0, -66, 21}, {-17, -57, 15}, {17, -57, 15}, {-11, -78, 14}, {11, -79, 14}, {0, -90, 13}}};
constexpr std::array<TreeCircle, 3> kHighlights{{{-8, -86, 6}, {7, -94, 5}, {-21, -65, 5}}};
// Fruit i takes foundation stone i's colour, so this count must not exceed the number of stones.
constexpr std::array<QPointF, 12> kFruits{{{-12, -60},
                                           {4, -72},
                                           {16, -54},
                                           {-6, -76},
                                           {12, -66},
                                           {-18, -51},
                                           {0, -53},
                                           {8, -84},
                                           {-14, -70},
                                           {20, -62},
                                           {-4, -92},
                                           {6, -58}}};

struct FallingLeaf final {
    double x, y;
    quint32 color;
    double period, phase;
};
// The starting points lie within the foliage of the two near trees, at x 118 and 312. Differing
// periods and phases keep the leaves from falling in step.
constexpr std::array<FallingLeaf, 8> kLeaves{{{92, 700, 0xFF9CB57E, 8.0, 0.0},
                                              {136, 690, 0xFFC9B568, 9.3, -2.1},
                                              {150, 712, 0xFF9CB57E, 10.6, -4.2},
                                              {108, 720, 0xFFB7C98E, 11.9, -6.3},
                                              {288, 700, 0xFF9CB57E, 8.0, -8.4},
                                              {330, 692, 0xFFC9B568, 9.3, -1.5},
                                              {344, 716, 0xFF9CB57E, 10.6, -3.6},
                                              {300, 722, 0xFFB7C98E, 11.9, -5.7}}};

struct Sparkle final {
    const char *outline;
    double period, phase;
};
constexpr std::array<Sparkle, 6> kSparkles{
    {{"M60,560 l1.6,4.4 4.4,1.6 -4.4,1.6 -1.6,4.4 -1.6,-4.4 -4.4,-1.6 4.4,-1.6 z", 2.6, 0.0},
     {"M170,540 l1.3,3.6 3.6,1.3 -3.6,1.3 -1.3,3.6 -1.3,-3.6 -3.6,-1.3 3.6,-1.3 z", 3.4, -1.0},
     {"M268,552 l1.6,4.4 4.4,1.6 -4.4,1.6 -1.6,4.4 -1.6,-4.4 -4.4,-1.6 4.4,-1.6 z", 2.9, -2.0},
     {"M368,568 l1.3,3.6 3.6,1.3 -3.6,1.3 -1.3,3.6 -1.3,-3.6 -3.6,-1.3 3.6,-1.3 z", 3.8, -0.5},
     {"M226,760 l1.3,3.6 3.6,1.3 -3.6,1.3 -1.3,3.6 -1.3,-3.6 -3.6,-1.3 3.6,-1.3 z", 3.1, -1.6},
     {"M200,880 l1.6,4.4 4.4,1.6 -4.4,1.6 -1.6,4.4 -1.6,-4.4 -4.4,-1.6 4.4,-1.6 z", 2.7, -0.8}}};

// The alpha is clamped because callers pass products of strengths, which could leave the range 0
// to 1.
QColor treeInk(const FadedColors *faded, quint32 color, double alpha = 1)
{
    return QColor::fromRgba(dim(fadedOr(faded, color), std::clamp(alpha, 0.0, 1.0)));
}

// Sets only the brush, so the caller must have turned the pen off or the circles get outlines. The
// generic parameter lets arrays of different lengths share it.
void fillTreeCircles(QPainter &canvas, const auto &circles, const QColor &color)
{
    canvas.setBrush(color);
    for (const TreeCircle &c : circles)
        canvas.drawEllipse(QPointF(c.x, c.y), c.r, c.r);
}

} // namespace

// The far pair comes first, so painting in list order puts the near trees in front. In each pair
// the right tree starts 0.15 after the left.
const std::array<LifeTree, 4> &revelationTrees()
{
    static constexpr std::array<LifeTree, 4> trees{{{172, 704, 0.62, true, 0.0},
                                                    {258, 704, 0.62, true, 0.15},
                                                    {118, 808, 1.3, false, 0.0},
                                                    {312, 808, 1.3, false, 0.15}}};
    return trees;
}

// In the first and last glint the dashes add up to 81.5, exactly one cycle's travel, so the
// pattern meets itself when the cycle wraps.
const std::array<Glint, 3> &revelationGlints()
{
    // Glint 1's dashes add up to 85.5 but travel 81.5 a cycle: they jump back 4 at each cycle's end.
    static const std::array<Glint, 3> glints{
        {{QStringLiteral("M215.0,654.0 C214.8,661.7 213.5,682.3 214.0,700.0 C214.5,717.7 218.3,738.3 218.0,760.0 "
                         "C217.7,781.7 212.3,799.3 212.0,830.0 C211.7,860.7 215.3,925.0 216.0,944.0"),
          {{1.5, 17, 4, 26, 2, 31}, 81.5, 6.0, 0.85}},
         {QStringLiteral("M215.0,654.0 C214.5,661.7 212.1,682.3 211.8,700.0 C211.4,717.7 214.3,738.3 212.9,760.0 "
                         "C211.5,781.7 205.3,799.3 203.5,830.0 C201.7,860.7 202.3,925.0 202.0,944.0"),
          {{3, 23, 1.5, 19, 5, 34}, 81.5, 7.4, 0.85}},
         {QStringLiteral("M215.0,654.0 C215.2,661.7 214.7,682.3 215.9,700.0 C217.1,717.7 221.8,738.3 222.4,760.0 "
                         "C222.9,781.7 218.3,799.3 219.3,830.0 C220.2,860.7 226.5,925.0 228.0,944.0"),
          {{1.5, 17, 4, 26, 2, 31}, 81.5, 5.2, 0.85}}}};
    return glints;
}

// The fall has two eased legs that meet at p = 0.5, at 14 across, 110 down and 160 degrees. The
// second swings back to end at -8, 230 and 340, so the leaf sways right and then left. p is
// expected within 0 to 1.
LeafFall leafFall(double p)
{
    LeafFall fall{};
    if (p < 0.5) {
        const double e = kEaseInOutCurve(p / 0.5);
        fall = {14 * e, 110 * e, 160 * e, 0};
    } else {
        const double e = kEaseInOutCurve((p - 0.5) / 0.5);
        fall = {14 - 22 * e, 110 + 120 * e, 160 + 180 * e, 0};
    }
    // Opacity has its own timing, apart from the two legs: up to 0.9 at p = 0.12, then down to 0
    // at the end. Being invisible at both ends hides the leaf's jump back to its start.
    fall.alpha = p < 0.12 ? 0.9 * kEaseInOutCurve(p / 0.12) : 0.9 * (1 - kEaseInOutCurve((p - 0.12) / 0.88));
    return fall;
}

// Moving before scaling keeps the foot in design units and lets the tree grow up from it; the
// other order would put a foot at y 704 and scale 0.62 near 436. The caller saves and restores the
// canvas, and rules out zero growth, which would flatten the transform.
void _enterTree(QPainter &canvas, const LifeTree &tree, double growth)
{
    canvas.translate(tree.x, tree.y);
    canvas.scale(tree.scale * growth, tree.scale * growth);
}

// Painted from back to front: trunk, branches, foliage, highlights, fruits. Growth changes the
// tree's size, while fruit only changes the fruits' opacity, and they can be faded separately from
// the tree.
void paintLifeTree(QPainter &canvas, const LifeTree &tree, const FadedColors *treeFaded, const FadedColors *fruitFaded,
                   double growth, double fruit)
{
    if (growth <= 0)
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    _enterTree(canvas, tree, growth);
    canvas.setPen(Qt::NoPen);
    canvas.fillPath(
        SceneGeometry::path(QStringLiteral("M-3.5,0 C-2.5,-16 -4.5,-32 -2,-48 L2.5,-48 C4.5,-32 3,-16 4.5,0 Z")),
        treeInk(treeFaded, kTrunk));
    // The width is in tree units too: 1.8 becomes 2.34 on a full-grown near tree. Stroking with
    // this pen leaves the painter's own pen off for the circles below.
    QPen branch(treeInk(treeFaded, kTrunk), 1.8);
    branch.setCapStyle(Qt::RoundCap);
    canvas.strokePath(
        SceneGeometry::path(QStringLiteral("M-1,-30 C-7,-37 -13,-41 -19,-43 M1.5,-37 C8,-43 13,-46 19,-47")), branch);
    fillTreeCircles(canvas, kFoliageCircles, treeInk(treeFaded, kFoliage));
    fillTreeCircles(canvas, kHighlights, treeInk(treeFaded, kTreeHighlight));
    if (fruit > 0) {
        // The twelve fruits take the colours of the city's foundation stones.
        const auto &gems = foundationStoneColors();
        for (std::size_t i = 0; i < kFruits.size(); ++i) {
            canvas.setBrush(treeInk(fruitFaded, gems[i], fruit));
            canvas.drawEllipse(kFruits[i], 2.4, 2.4);
        }
    }
    canvas.restore();
}

void paintTreeGlow(QPainter &canvas, const SceneFrame &frame, const RadialSpec &glow, const LifeTree &tree,
                   const FadedColors *faded, double growth)
{
    if (growth <= 0)
        return;
    // The still value is the middle of the pulse: 0.75 + 0.25 * 0.5 = 0.875.
    const double strength = frame.moving ? 0.75 + 0.25 * bounce(frame.time, 6) : 0.875;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    _enterTree(canvas, tree, growth);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(*glow.build(faded, strength));
    canvas.drawEllipse(kGlowCenter, kGlowRadius, kGlowRadius);
    canvas.restore();
}

void paintRiverGlints(QPainter &canvas, const SceneFrame &frame, double strength)
{
    if (strength <= 0)
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    for (const Glint &glint : revelationGlints()) {
        const DashPattern &pattern = glint.pattern;
        // The dashes slide by one travel per period: halfway through the first glint's cycle of 6
        // the offset is 40.75.
        const double offset = frame.moving ? pattern.travel * cyclePhase(pattern.period, frame.time) : 0;
        QPen pen(QColor::fromRgba(withAlpha(0xFFFFFFFF, std::clamp(pattern.strength * strength, 0.0, 1.0))), 1.2);
        pen.setCapStyle(Qt::RoundCap);
        for (const ContourMetrics &contour : SceneGeometry::metrics(glint.outline))
            strokeDashes(canvas, contour, pattern, pen, offset);
    }
    canvas.restore();
}

void paintLeaves(QPainter &canvas, const SceneFrame &frame, const FadedColors *faded, double strength)
{
    // Leaves exist only in motion; a still frame would leave them hanging in mid-air.
    if (!frame.moving || strength <= 0)
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    for (const FallingLeaf &leaf : kLeaves) {
        const LeafFall fall = leafFall(cyclePhase(leaf.period, frame.time, leaf.phase));
        canvas.save();
        // The table gives the top left corner of the 8 by 4 leaf, so adding 4 and 2 moves the
        // origin to its middle and the rotation turns it in place. The first leaf starts centred
        // on 96, 702 and is at 110, 812 halfway down.
        canvas.translate(leaf.x + 4 + fall.dx, leaf.y + 2 + fall.dy);
        canvas.rotate(fall.angle);
        canvas.setBrush(treeInk(faded, leaf.color, fall.alpha * strength));
        canvas.drawEllipse(QRectF(-4, -2, 8, 4));
        canvas.restore();
    }
    canvas.restore();
}

void paintStars(QPainter &canvas, const SceneFrame &frame, const FadedColors *faded, double strength)
{
    if (strength <= 0)
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    for (const Sparkle &sparkle : kSparkles) {
        const QString outline = QString::fromLatin1(sparkle.outline);
        // Drives size and opacity together, so a sparkle is brightest when largest. Held at 0.5,
        // it has size 0.875 and opacity 0.6 of the strength.
        const double s = frame.moving ? alternate(sparkle.period, frame.time, sparkle.phase) : 0.5;
        const QPointF centre = SceneGeometry::bounds(outline).center();
        const double size = 0.6 + 0.55 * s;
        canvas.save();
        // Scales the star about its own centre; scaling alone would also pull it towards the
        // canvas origin. The first star's centre is 60, 566, so at size 0.6 its top point moves
        // from y 560 to 562.4.
        canvas.translate(centre);
        canvas.scale(size, size);
        canvas.translate(-centre);
        canvas.fillPath(SceneGeometry::path(outline), treeInk(faded, 0xFFFFFFFF, (0.2 + 0.8 * s) * strength));
        canvas.restore();
    }
    canvas.restore();
}

} // namespace lectorio
