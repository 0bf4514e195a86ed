/*
 * Paints the city in five functions, one per scene layer, reading eased numbers and faded flags
 * from the values, gradients from the shaders and the clock from the frame. An amount sets how far
 * a part shows, while its flag chooses the faded palette. The river's stretch is applied alike to
 * the water and to its glints in a later layer, so the two stay together. Trees are matched to
 * their growth values by their order in the tree table, counted separately for the far and near
 * groups. The far trees belong to the glow layer, but the near trees are split, with their glow
 * painted there and the trees themselves in the second land layer.
 */
#include "features/living_scene/presentation/scenes/revelation/revelation_paint.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/recipe/terrain_structures.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_life.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/scene_painters.h"

#include <QPolygonF>

#include <array>

namespace lectorio {

namespace {

// The fixed point of the unrolling: it stays in place while everything below moves down from it.
constexpr QPointF kRiverSource(215, 654);
constexpr double kWallTop = 616;
constexpr double kWallFoot = 650;
constexpr double kStoneWidth = 34.8;

struct LightShaft final {
    QRectF rect;
    double period, phase;
};
// The outer shafts are centred on x 100 and 330, each 115 from the middle one at 215. Different
// periods and phases keep the three from brightening in step.
const std::array<LightShaft, 3> kShafts{{{QRectF(QPointF(205, 360), QPointF(225, 622)), 5.0, 0.0},
                                         {QRectF(QPointF(94, 400), QPointF(106, 630)), 6.5, -2.0},
                                         {QRectF(QPointF(324, 400), QPointF(336, 630)), 5.8, -3.5}}};

// Null stands for the unfaded colours. Otherwise the result points at the caller's palette, which
// must outlive its use.
const FadedColors *cityFadedWhen(bool flag, const FadedColors &palette)
{
    return flag ? &palette : nullptr;
}

} // namespace

// Built on the first call and then shared. The order of the points matters, because the polygon
// joins them in turn: the step from (150.1, 946.7) to (281.9, 941.3) is the river's lower edge,
// and the last point closes back to the first at the source.
const QList<QPointF> &revelationRiverOutline()
{
    // Through the banks' every fifth point, smoothly between them.
    static const QList<QPointF> points{
        {211.0, 653.9}, {210.8, 656.4}, {210.5, 659.8}, {210.1, 663.9}, {209.7, 668.4}, {209.2, 673.1}, {208.6, 678.0},
        {208.0, 683.3}, {207.3, 688.9}, {206.7, 694.6}, {206.1, 700.3}, {205.7, 706.0}, {205.4, 711.9}, {205.1, 717.8},
        {204.8, 723.7}, {204.3, 729.7}, {203.7, 735.7}, {203.1, 741.7}, {202.4, 747.8}, {201.5, 753.8}, {200.3, 759.7},
        {198.8, 765.4}, {197.1, 770.8}, {195.1, 776.2}, {193.0, 782.1}, {190.9, 788.6}, {188.7, 795.7}, {186.4, 803.0},
        {183.9, 811.0}, {181.4, 819.7}, {178.7, 829.6}, {175.9, 841.1}, {172.8, 854.0}, {169.7, 867.6}, {166.7, 881.0},
        {163.7, 893.5}, {160.7, 905.7}, {157.5, 918.1}, {154.5, 929.8}, {151.9, 939.6}, {150.1, 946.7}, {281.9, 941.3},
        {279.4, 934.3}, {275.9, 924.5}, {271.7, 913.0}, {267.5, 900.9}, {263.5, 889.2}, {259.7, 877.5}, {255.6, 865.1},
        {251.7, 852.6}, {248.2, 840.8}, {245.3, 830.4}, {243.2, 821.8}, {241.8, 814.4}, {240.8, 807.8}, {240.0, 801.4},
        {239.1, 794.7}, {238.3, 787.7}, {237.7, 780.8}, {237.2, 773.9}, {236.6, 767.1}, {235.7, 760.3}, {234.5, 753.5},
        {233.0, 746.7}, {231.4, 740.0}, {229.8, 733.5}, {228.3, 727.3}, {226.9, 721.4}, {225.5, 715.8}, {224.1, 710.4},
        {222.9, 705.1}, {221.9, 699.7}, {221.1, 694.2}, {220.5, 688.8}, {220.0, 683.4}, {219.6, 678.2}, {219.3, 673.4},
        {219.1, 668.8}, {219.0, 664.2}, {219.0, 660.1}, {219.0, 656.6}, {219.0, 654.1}};
    return points;
}

// Maps y to 654 + amount * (y - 654) and leaves x alone: at amount 0.5 a point at 944 lands on
// 799. The change stays on the canvas, so callers must save before and restore after.
void _unrollRiver(QPainter &canvas, double amount)
{
    canvas.translate(kRiverSource);
    canvas.scale(1, amount);
    canvas.translate(-kRiverSource);
}

void paintRevelationBack(QPainter &canvas, RevelationShaders &s, const RevelationValues &v, const SceneFrame &frame,
                         const FadedColors &palette)
{
    paintSky(canvas, frame, s.sky());
    const double a = frame.moving ? 0.75 + 0.25 * bounce(frame.time, 8) : 1;
    paintWarmGlow(canvas, frame, s.radiance, cityFadedWhen(v.lightFaded, palette), v.light * a);
    // Nothing follows the shafts in this layer, so leaving here skips only them.
    if (v.shafts <= 0)
        return;
    for (const LightShaft &shaft : kShafts) {
        // A still frame uses 0.425, which is what the moving formula gives at one half of the
        // alternation. The shafts take no faded palette; a missed answer only lowers their amount.
        const double e = frame.moving ? 0.25 + 0.35 * alternate(shaft.period, frame.time, shaft.phase) : 0.425;
        canvas.fillRect(shaft.rect, *s.shaft.build(nullptr, e * v.shafts));
    }
}

void paintRevelationLandA(QPainter &canvas, RevelationShaders &s, const RevelationValues &v, const SceneFrame &frame,
                          const FadedColors &palette)
{
    // The wall band and the ground reach the canvas's edges however wide it is.
    const SceneTransform &t = frame.transform;
    // Canvas edges turned back into design units, with one unit to spare. With dx 100, scale 2 and
    // a canvas 1000 wide, left is -51 and right is 451. The scale must not be zero.
    const double left = -t.dx / t.scale - 1;
    const double right = kSceneDesignWidth + (t.size.width() - t.dx - kSceneDesignWidth * t.scale) / t.scale + 1;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    // One brush fills both the band and the towers, so their tones agree where they meet.
    const QBrush wall = *s.wall.build();
    canvas.fillRect(QRectF(QPointF(left, kWallTop), QPointF(right, kWallFoot)), wall);
    canvas.fillPath(SceneGeometry::path(QString::fromLatin1(kCityWallTowersPath)), wall);
    canvas.setPen(QPen(QColor::fromRgba(0xFFFFF6DA), 1.2));
    // Centred half a unit down, the 1.2 wide line covers 615.9 to 617.1 and so marks the wall's
    // upper edge.
    canvas.drawLine(QPointF(left, kWallTop + 0.5), QPointF(right, kWallTop + 0.5));
    canvas.fillPath(SceneGeometry::path(QString::fromLatin1(kCityWallGatesPath)), QColor::fromRgba(0xFFFFFCF1));
    // Filled after the wall, towers and gates, so it covers whatever of them reaches below the
    // wall's foot. The foundation stones must come later still, since they lie on this area.
    canvas.fillRect(QRectF(QPointF(left, kWallFoot), QPointF(right, kSceneDesignHeight + t.extendBottom())),
                    *s.ground.build());
    const auto &stones = foundationStoneColors();
    for (std::size_t i = 0; i < stones.size(); ++i) {
        // Stones sit a twelfth of the design width apart, whatever the number of colours.
        const double x = double(i) * kSceneDesignWidth / 12 + 0.5;
        canvas.fillRect(QRectF(x, kWallFoot, kStoneWidth, 8), QColor::fromRgba(stones[i]));
    }
    // At zero the stretch would flatten the river to nothing. It is drawn last because the stretch
    // would distort whatever followed before the restore.
    if (v.river > 0 && v.riverAlpha > 0) {
        _unrollRiver(canvas, v.river);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(*s.water.build(cityFadedWhen(v.riverFaded, palette), v.riverAlpha));
        canvas.drawPolygon(QPolygonF(revelationRiverOutline()));
    }
    canvas.restore();
}

void paintRevelationGlow(QPainter &canvas, RevelationShaders &s, const RevelationValues &v, const SceneFrame &frame,
                         const FadedColors &palette)
{
    const FadedColors *fruit = cityFadedWhen(v.fruitFaded, palette);
    // Counts only far trees, so it indexes their growth list: in a table ordered near, far, near,
    // far, the second and fourth entries read values 0 and 1. The timeline builds its list in the
    // same order.
    qsizetype far = 0;
    for (const LifeTree &tree : revelationTrees()) {
        if (!tree.far || far >= v.farTrees.size())
            continue;
        const double g = v.farTrees[far++];
        const FadedColors *faded = cityFadedWhen(v.farTreesFaded, palette);
        paintTreeGlow(canvas, frame, s.treeGlow, tree, faded, g);
        paintLifeTree(canvas, tree, faded, fruit, g, v.fruit);
    }
    // The same stretch as the water's, so glints spread only as far as the river has unrolled. The
    // save keeps it off the near trees' glow below.
    if (v.river > 0 && v.riverAlpha > 0) {
        canvas.save();
        _unrollRiver(canvas, v.river);
        paintRiverGlints(canvas, frame, v.riverAlpha);
        canvas.restore();
    }
    qsizetype near = 0;
    for (const LifeTree &tree : revelationTrees())
        if (!tree.far && near < v.nearTrees.size())
            paintTreeGlow(canvas, frame, s.treeGlow, tree, cityFadedWhen(v.nearTreesFaded, palette),
                          v.nearTrees[near++]);
}

void paintRevelationLandB(QPainter &canvas, const RevelationValues &v, const FadedColors &palette)
{
    // Counts as the glow pass does, so each near tree gets the same growth as its glow. No clock
    // is read here: once near growth and fruit have settled, the layer's inputs stop changing.
    qsizetype near = 0;
    for (const LifeTree &tree : revelationTrees())
        if (!tree.far && near < v.nearTrees.size())
            paintLifeTree(canvas, tree, cityFadedWhen(v.nearTreesFaded, palette), cityFadedWhen(v.fruitFaded, palette),
                          v.nearTrees[near++], v.fruit);
}

void paintRevelationFront(QPainter &canvas, const RevelationValues &v, const SceneFrame &frame,
                          const FadedColors &palette)
{
    paintStars(canvas, frame, cityFadedWhen(v.starsFaded, palette), v.stars);
    paintLeaves(canvas, frame, cityFadedWhen(v.leavesFaded, palette), v.leaves);
}

} // namespace lectorio
