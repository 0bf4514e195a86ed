/*
 * Turns small tables of positions into the sprouts that cover the garden floor. Plant rows go
 * through plantsOf, which makes a shrub of circles or a tuft of stroked blades from each row,
 * while the flowers take colour, size and delay from their index in one list of centres. Each list
 * is made on the first call and kept, so the returned references stay valid. The order inside a
 * list matters: EdenTimeline pairs its growth at index i with the sprout at index i and reads the
 * delay from there.
 */
#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"

#include <QPointF>
#include <cmath>

#include <initializer_list>
#include <memory>

namespace lectorio {

namespace {

constexpr quint32 kGrassColor = 0xFF8CA06B;
constexpr double kGrassWidth = 1.4;

// Ties go away from zero: 0.25 becomes 2.5, then 3, then 0.3, and -0.25 becomes -0.3.
double toTenths(double value)
{
    return std::round(value * 10) / 10;
}

// QString::number ignores the user's locale and writes a point, which path data needs, since a
// comma separates coordinates there.
QString oneDecimal(double value)
{
    return QString::number(toTenths(value), 'f', 1);
}

Sprout _flower(quint32 color, double delay, double x, double y, double r)
{
    return Sprout(delay, {std::make_shared<Circ>(color, x, y, r)});
}

// Four circles of one template placed at a base point and scaled by s: three dark, a light highlight.
Sprout _shrub(quint32 dark, quint32 light, double x, double y, double s, double delay)
{
    struct Circle {
        double dx, dy, r;
    };
    // Offsets and radii at scale 1, measured from the base point, with negative dy going up. The
    // highlight has to stay last, because the loop below gives the light colour to index 3.
    constexpr Circle kTemplate[] = {{0, 0, 7}, {9, -3, 9}, {17, 1, 6}, {7, -7, 4}};
    ShapeList shapes;
    for (int i = 0; i < 4; ++i) {
        const Circle &c = kTemplate[i];
        // Offset and radius are scaled before the base is added, so the shrub keeps its form. For
        // the base (82.6, 684.6) at 0.9 the second circle lands at (90.7, 681.9) with radius 8.1.
        shapes.push_back(std::make_shared<Circ>(i < 3 ? dark : light, toTenths(x + c.dx * s), toTenths(y + c.dy * s),
                                                toTenths(c.r * s)));
    }
    return Sprout(delay, shapes);
}

// Three blades from one base point, each a relative quadratic curve.
QString grassTuftPath(double x, double y, double s)
{
    // Each row holds the control point and then the tip, both relative to the base. At (70, 700)
    // with s = 0.8 the first blade becomes "M70.0,700.0 q-1.6,-5.6 -4.8,-8.0".
    constexpr double kBlades[3][4] = {{-2, -7, -6, -10}, {0.5, -8, 1, -13}, {2.5, -6, 6, -9}};
    QStringList blades;
    // Repeated before every blade: after a q command the pen rests at the tip, so without a new M
    // the next blade would grow from there.
    const QString base = QStringLiteral("M%1,%2").arg(oneDecimal(x), oneDecimal(y));
    for (const auto &blade : kBlades)
        blades << QStringLiteral("%1 q%2,%3 %4,%5")
                      .arg(base, oneDecimal(blade[0] * s), oneDecimal(blade[1] * s), oneDecimal(blade[2] * s),
                           oneDecimal(blade[3] * s));
    return blades.join(u' ');
}

Sprout _grassTuft(const QString &pathData, double delay)
{
    return Sprout(delay, {std::make_shared<StrokePath>(kGrassColor, pathData, kGrassWidth)});
}

// The rows below fill this by position: kind, base point, scale, delay. A row with shrub false
// becomes a tuft, which uses kGrassColor and ignores the dark and light colours.
struct PlantRow {
    bool shrub;
    double x, y, s, delay;
};

QList<Sprout> plantsOf(quint32 dark, quint32 light, std::initializer_list<PlantRow> rows)
{
    QList<Sprout> sprouts;
    for (const PlantRow &row : rows)
        sprouts.push_back(row.shrub ? _shrub(dark, light, row.x, row.y, row.s, row.delay)
                                    : _grassTuft(grassTuftPath(row.x, row.y, row.s), row.delay));
    return sprouts;
}

} // namespace

const QList<Sprout> &edenFarPlants()
{
    // Shrubs start 0.08 apart and the tufts are mixed in between 0.2 and 0.3, so the last far
    // plant starts at 0.32.
    static const QList<Sprout> plants = plantsOf(0xFF97AB77, 0xFFB0C392,
                                                 {
                                                     {true, 24, 696, 1.0, 0},
                                                     {true, 82.6, 684.6, 0.9, 0.08},
                                                     {true, 324.3, 674.3, 0.95, 0.16},
                                                     {true, 371.7, 677.7, 1.05, 0.24},
                                                     {true, 405.2, 687.2, 0.8, 0.32},
                                                     {false, 70, 700, 0.8, 0.2},
                                                     {false, 118, 690, 0.8, 0.25},
                                                     {false, 352, 684, 0.8, 0.3},
                                                 });
    return plants;
}

const QList<Sprout> &edenNearPlants()
{
    // The first near shrub starts at 0.3, just before the last far one, so growth runs on from the
    // distance to the foreground. Shrubs follow 0.07 apart and tufts 0.05 apart.
    static const QList<Sprout> plants = plantsOf(0xFF869C66, 0xFFA2B783,
                                                 {
                                                     {true, 32.5, 786.5, 1.25, 0.3},
                                                     {true, 125.4, 773.4, 1.1, 0.37},
                                                     {true, 291.1, 769.1, 1.15, 0.44},
                                                     {true, 378.2, 776.2, 1.3, 0.51},
                                                     {true, 7.6, 859.6, 1.4, 0.58},
                                                     {true, 405.9, 851.9, 1.35, 0.65},
                                                     {true, 70.2, 904.2, 1.3, 0.72},
                                                     {true, 343.9, 905.9, 1.35, 0.79},
                                                     {false, 96, 790, 1.0, 0.35},
                                                     {false, 170, 782, 1.0, 0.4},
                                                     {false, 256, 782, 1.0, 0.45},
                                                     {false, 344, 778, 1.0, 0.5},
                                                     {false, 24, 826, 1.1, 0.55},
                                                     {false, 412, 818, 1.1, 0.6},
                                                     {false, 150, 918, 1.2, 0.65},
                                                     {false, 284, 920, 1.2, 0.7},
                                                     {false, 420, 910, 1.1, 0.75},
                                                 });
    return plants;
}

const QList<Sprout> &edenFlowers()
{
    static const QList<Sprout> flowers = [] {
        constexpr QPointF kCenters[] = {{58, 800},  {70, 807},  {150, 790}, {160, 796}, {288, 790}, {300, 797},
                                        {312, 791}, {362, 794}, {26, 884},  {40, 896},  {58, 904},  {372, 896},
                                        {390, 888}, {404, 900}, {112, 906}, {124, 914}, {318, 910}, {330, 904},
                                        {236, 920}, {196, 924}, {108, 700}, {344, 690}, {60, 710},  {396, 700}};
        // Colours and radii are read with the same index, so the first colour goes with the larger
        // radius 2.8.
        constexpr quint32 kColors[] = {0xFFF2CDBE, 0xFFFBE9BD, 0xFFFFFDF6};
        constexpr double kRadii[] = {2.8, 2.4, 2.4};
        QList<Sprout> list;
        int i = 0;
        for (const QPointF &center : kCenters) {
            // The flower at index 4 takes entry 1 of both tables and starts at 0.2. The last one,
            // index 23, starts at 1.15, so a new centre at the end also lengthens the whole bloom.
            list.push_back(_flower(kColors[i % 3], 0.05 * i, center.x(), center.y(), kRadii[i % 3]));
            ++i;
        }
        return list;
    }();
    return flowers;
}

} // namespace lectorio
