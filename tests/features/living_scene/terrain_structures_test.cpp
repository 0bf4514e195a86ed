/*
 * Checks the structures that stand on a recipe's terrain, such as walls, seas, ruins and temples.
 * Most slots ask terrainStructureParts for the list of parts and compare their bounds and brushes
 * in design units, so the tests rely on the order of the parts. Others paint onto a transparent
 * image and read pixels, where alpha tells whether something was drawn. The left and right edges
 * handed in matter to the wall and the sea, whose bands stretch to them.
 */
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"
#include "features/living_scene/presentation/scenes/recipe/terrain_structures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

constexpr double kStructureDesignLeft = 0;
constexpr double kStructureDesignRight = 430;

// The image starts transparent and holds nothing but the structure, so an alpha of 0 means that
// nothing was painted at that pixel.
QImage structureOnCanvas(SkyMood sky, Terrain terrain, QSize size)
{
    const RecipeShaders shaders(moodPalette(sky), terrainPalette(terrain));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const SceneFrame frame{SceneTransform::fit(QSizeF(size), 24), kScenePaperColor, 0, false};
    frame.transform.applyTo(p);
    paintTerrainStructure(p, shaders, frame);
    return image;
}

// Needs a count of at least 1 and from + count within the list, since the first part is read
// before the loop.
QRectF partsBounds(const QList<StructurePart> &parts, qsizetype from, qsizetype count)
{
    QRectF united = parts.at(from).path.boundingRect();
    for (qsizetype i = from + 1; i < from + count; ++i)
        united = united.united(parts.at(i).path.boundingRect());
    return united;
}

bool withinDesignWidth(const QRectF &bounds)
{
    return bounds.left() >= kStructureDesignLeft && bounds.right() <= kStructureDesignRight;
}

// Land A of a recipe scene at rest, through the faded palette when beat 1 was missed.
QImage restingLandA(const SceneRecipe &recipe, QSet<int> missed)
{
    RecipeScene scene(recipeSpec(recipe, Region::law));
    // Applied at kSceneLongAgo so that changes have run out by time 0, the moment at which the
    // values are read below. State 7 puts a missed beat 1 behind the current beat.
    scene.apply({SceneState{7, std::move(missed), 7}, false}, kSceneLongAgo);
    QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The canvas has the size of the design, which lets the test name its pixels by design
    // coordinates.
    scene.paintLayer(SceneLayer::landA, p, *scene.valuesAt(0), {SceneTransform::fit(QSizeF(430, 932), 0), kScenePaperColor, 0, false});
    return image;
}

} // namespace

class TerrainStructuresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bandsReachPastTheCanvasWhileBuildingsKeepToTheDesign()
    {
        const QSize wide(1920, 1080);
        const SceneTransform t = SceneTransform::fit(QSizeF(wide), 24);
        // Makes sure this canvas really reaches beyond the design on the left. Otherwise a band
        // that stopped at the design's edge could pass as well.
        QVERIFY(t.leftEdge() < -100);
        const double left = t.leftEdge() - 1;
        const double right = t.rightEdge() + 1;
        const QList<StructurePart> wall = terrainStructureParts(TerrainStructure::wall, false, left, right);
        // The band comes first, then two more parts, then twelve foundation stones from index 3
        // on. The bounds below take 14 parts from index 1 and so leave out the band, which is
        // meant to run past the design.
        QCOMPARE(wall.size(), 3 + 12);
        QCOMPARE(wall.first().path.boundingRect(), QRectF(QPointF(left, 616), QPointF(right, 650)));
        QVERIFY(withinDesignWidth(partsBounds(wall, 1, 14)));
        // The first stone starts half a unit in and ends at 35.3.
        QCOMPARE(wall.at(3).path.boundingRect(), QRectF(0.5, 650, 34.8, 8));
        QVERIFY(wall.last().path.boundingRect().right() < 429.5);
        const QList<StructurePart> sea = terrainStructureParts(TerrainStructure::sea, false, left, right);
        QCOMPARE(sea.first().path.boundingRect(), QRectF(QPointF(left, 646), QPointF(right, 720)));
        // These are given the same far edges as the wall and the sea but must stay between 0 and
        // 430.
        for (const TerrainStructure structure :
             {TerrainStructure::ruins, TerrainStructure::temple, TerrainStructure::lake}) {
            const QList<StructurePart> parts = terrainStructureParts(structure, false, left, right);
            QVERIFY(!parts.isEmpty());
            QVERIFY(withinDesignWidth(partsBounds(parts, 0, parts.size())));
        }
        // On the canvas: the band is painted to both edges, the temple only in the middle.
        const QImage city = structureOnCanvas(SkyMood::day, Terrain::cityWall, wide);
        // Design y 630 lies inside the wall's band, which runs from 616 to 650. Scaling it and
        // adding dy turns it into a pixel row.
        const int bandY = int(t.dy + 630 * t.scale);
        QCOMPARE(qAlpha(city.pixel(0, bandY)), 255);
        QCOMPARE(qAlpha(city.pixel(wide.width() - 1, bandY)), 255);
        const QImage temple = structureOnCanvas(SkyMood::day, Terrain::temple, wide);
        QCOMPARE(qAlpha(temple.pixel(0, int(t.dy + 650 * t.scale))), 0);
        // Design x 215 is the middle of the 430 units.
        QCOMPARE(qAlpha(temple.pixel(int(t.dx + 215 * t.scale), int(t.dy + 650 * t.scale))), 255);
    }

    void aNightWallIsDarker()
    {
        const QList<StructurePart> night = terrainStructureParts(TerrainStructure::wall, true, -1, 431);
        const QList<StructurePart> day = terrainStructureParts(TerrainStructure::wall, false, -1, 431);
        QCOMPARE(night.at(2).brush.color().rgba(), 0xFF2A2E38u);
        QCOMPARE(day.at(2).brush.color().rgba(), 0xFFFFFCF1u);
        // Part 3 + i must carry colour i of the table, so stones and table have to keep the same
        // order and length. At night the same colours go through dim with 0.45.
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(day.at(3 + i).brush.color().rgba(), foundationStoneColors()[std::size_t(i)]);
            QCOMPARE(night.at(3 + i).brush.color().rgba(), dim(foundationStoneColors()[std::size_t(i)], 0.45));
        }
        // The band is filled with a gradient, not a flat colour, so its stops are compared: the
        // first one at night and the last one by day.
        QCOMPARE(night.first().brush.gradient()->stops().first().second, QColor::fromRgba(0xFF6B6047));
        QCOMPARE(day.first().brush.gradient()->stops().last().second, QColor::fromRgba(0xFFEAD196));
    }

    void theLakeLiesLowerAndNarrowerThanTheSea()
    {
        const QList<StructurePart> lake = terrainStructureParts(TerrainStructure::lake, false, -500, 900);
        // The edges -500 and 900 leave no trace: the lake stays between 40 and 390. Its top at 664
        // is 18 units below the sea's 646.
        QCOMPARE(lake.first().path.boundingRect(), QRectF(40, 664, 350, 56));
        // A strip one unit high along the water's upper edge; its white is dimmed with 0.55 on the
        // lake by day and with 0.12 on the dark sea.
        QCOMPARE(lake.at(1).path.boundingRect(), QRectF(40, 664, 350, 1));
        QCOMPARE(lake.at(1).brush.color().rgba(), dim(0xFFFFFFFF, 0.55));
        const QList<StructurePart> darkSea = terrainStructureParts(TerrainStructure::sea, true, -1, 431);
        QCOMPARE(darkSea.first().path.boundingRect().top(), 646.0);
        QCOMPARE(darkSea.at(1).brush.color().rgba(), dim(0xFFFFFFFF, 0.12));
    }

    void ruinsAndTempleAreBuiltFromTheirTables()
    {
        const QList<StructurePart> ruins = terrainStructureParts(TerrainStructure::ruins, false, -1, 431);
        QCOMPARE(ruins.size(), 15);
        // The tallest ruin, (176, 70, 58): its wall rises to y 598.
        QCOMPARE(ruins.at(6).path.boundingRect(), QRectF(176, 598, 70, 58));
        QCOMPARE(ruins.at(8).path.boundingRect(), QRectF(252, 648, 14, 8));
        const QList<StructurePart> temple = terrainStructureParts(TerrainStructure::temple, true, -1, 431);
        QCOMPARE(temple.size(), 1 + 18 + 3);
        // Index 20 is the second of the last three parts. It runs from 110 to 320 and so is
        // centred on 215.
        QCOMPARE(temple.at(20).path.boundingRect(), QRectF(110, 566, 210, 26));
        QCOMPARE(temple.first().brush.color().rgba(), 0xFF6A6553u);
    }

    void aMissedFirstBeatGreysTheRidgesNotTheTemple()
    {
        const SceneRecipe temple = r(QStringLiteral("test.1"), SkyMood::day, Terrain::temple, QStringLiteral("A test."),
                                     QStringLiteral("the test"), {m(MotifKind::birds, 6, 215, 700)});
        const QImage full = restingLandA(temple, {});
        const QImage missed = restingLandA(temple, {1});
        // Shows that the missed beat changes the picture at all; without this the equal pixels
        // below would prove nothing.
        QVERIFY(full != missed);
        // The capital of the first column and the pediment's peak, above the haze's middle.
        for (const QPoint point : {QPoint(124, 602), QPoint(215, 570)})
            QCOMPARE(missed.pixel(point), full.pixel(point));
    }

    void mountainsAndNoneDrawNothing()
    {
        QVERIFY(terrainStructureParts(TerrainStructure::mountains, false, -1, 431).isEmpty());
        QVERIFY(terrainStructureParts(TerrainStructure::none, true, -1, 431).isEmpty());
        const QImage image = structureOnCanvas(SkyMood::dusk, Terrain::mountains, {430, 932});
        // Built with the same size and format, since images that differ in either compare unequal
        // whatever their pixels.
        QImage clear(image.size(), image.format());
        clear.fill(Qt::transparent);
        QCOMPARE(image, clear);
    }
};

LECTORIO_TEST(TerrainStructuresTest)
#include "terrain_structures_test.moc"
