/*
 * Checks a region scene from the targets of each beat, through the timeline and its cached values,
 * to the pixels of single layers. RegionTargets gives the resting values for a state,
 * RegionTimeline moves towards them from the time of apply, and RegionScene adds the shaders and
 * the painting. The pixel tests mostly use settled values, which removes time from the result, and
 * paint one layer onto a transparent image so that whatever shows comes from that layer.
 */
#include "features/living_scene/application/region_palette.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/region/region_scene.h"
#include "features/living_scene/presentation/scenes/region/region_timeline.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

SceneInputs inputsAt(int beat, QSet<int> missed = {})
{
    return {SceneState{beat, std::move(missed), beat}, false};
}

// Defaults to a still frame at time 0. Motes and birds need moving set to true, so tests that
// expect them must ask for it.
SceneFrame frameFor(QSize size, bool moving = false, double time = 0)
{
    return {SceneTransform::fit(QSizeF(size), 24), kScenePaperColor, time, moving};
}

// Paints one layer alone, with the frame and the image size passed separately: the frame decides
// where things are placed, the image merely how many pixels exist.
QImage regionLayer(RegionScene &scene, SceneLayer layer, const SceneValues &values, const SceneFrame &frame, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    scene.paintLayer(layer, p, values, frame);
    return image;
}

// The comparison image takes the same size and format, so a difference can come only from painted
// pixels.
bool isClear(const QImage &image)
{
    QImage clear(image.size(), image.format());
    clear.fill(Qt::transparent);
    return image == clear;
}

} // namespace

class RegionSceneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The land arrives in steps, far by beat 2, middle at 3 and near at 4, and a missed step rests
    // at 0.38 instead of 1. The sun climbs over several beats: its offset is 18 at beat 0, -36 at
    // 2, -54 at 6 and -60 at 7.
    void targetsFollowTheBeats_data()
    {
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::addColumn<QList<double>>("expected"); // glow, sun, sunOffset, far, mid, near, mist, motes, birds, rays
        QTest::newRow("beat 0") << 0 << QList<int>{} << QList<double>{0.16, 0.55, 18, 0, 0, 0, 0.95, 0, 0, 0};
        QTest::newRow("beat 7") << 7 << QList<int>{} << QList<double>{0.92, 1, -60, 1, 1, 1, 0.5, 1, 1, 1};
        QTest::newRow("beat 3 missed") << 7 << QList<int>{3} << QList<double>{0.92, 1, -60, 1, 0.38, 1, 0.5, 1, 1, 1};
        QTest::newRow("beat 5 missed") << 6 << QList<int>{5} << QList<double>{0.92, 1, -54, 1, 1, 1, 0.75, 0, 1, 0};
        // Missing beat 1 halves the sun's strength and holds the glow at 0.5, but the three land
        // layers still reach full strength by beat 4.
        QTest::newRow("beat 1 missed") << 4 << QList<int>{1} << QList<double>{0.5, 0.5, -46, 1, 1, 1, 0.95, 0, 0, 0};
        QTest::newRow("missed beat not reached")
            << 2 << QList<int>{4} << QList<double>{0.92, 1, -36, 1, 0, 0, 0.95, 0, 0, 0};
    }

    void targetsFollowTheBeats()
    {
        QFETCH(int, beat);
        QFETCH(QList<int>, missed);
        QFETCH(QList<double>, expected);
        const RegionTargets t(inputsAt(beat, QSet<int>(missed.cbegin(), missed.cend())).state);
        QCOMPARE((QList<double>{t.glow, t.sun, t.sunOffset, t.farLand, t.midLand, t.nearLand, t.mist, t.motes, t.birds,
                                t.rays}),
                 expected);
        // A faded flag needs both a miss and a beat that has been reached. In the last row beat 4
        // is missed while the scene is at 2, so nearFaded stays false.
        QCOMPARE(t.glowFaded, missed.contains(1) && beat >= 1);
        QCOMPARE(t.sunFaded, t.glowFaded);
        QCOMPARE(t.midFaded, missed.contains(3) && beat >= 3);
        QCOMPARE(t.nearFaded, missed.contains(4) && beat >= 4);
    }

    // The three-colour call measures how far the first colour lies from the third, as a share of
    // the range from the second. Red gives (246 - 123) / 246 = 0.5 and green would give 126 / 246,
    // about 0.512, so the expected value shows which channel wins the tie. Blue is the same in all
    // three colours and has no range to divide by.
    void paletteFractions()
    {
        const QList<double> fractions = regionPalette(Region::law).skyMidFractions();
        QCOMPARE(fractions.size(), 3);
        QVERIFY(std::abs(fractions[0] - 0.256) < 0.001);
        QVERIFY(std::abs(fractions[1] - 0.538) < 0.001);
        QVERIFY(std::abs(fractions[2] - 0.795) < 0.001);
        QCOMPARE(plainFraction(0xFF102030, kScenePaperColor), 0.0);
        // Red and green differ equally and more than blue: red decides.
        QCOMPARE(plainFraction(0xFF7B78E4, 0xFF0000E4, 0xFFF6F6E4), (0xF6 - 0x7B) / double(0xF6));
        // Looks up each region's palette and checks that it names that same region, which would
        // catch a table whose rows are out of order. The loop expects revelation to be the last
        // value.
        for (int r = 0; r <= int(Region::revelation); ++r)
            QCOMPARE(regionPalette(Region(r)).region, Region(r));
        QCOMPARE(regionPalette(Region::wisdom).sunX, 318.0);
        QVERIFY(!regionPalette(Region::revelation).withDisc);
    }

    // landSettledAt reports when the latest land move ends. Until land has moved it stays at
    // kSceneLongAgo, and changes that concern just the sky leave it alone.
    void timelineMovesAndSettlesTheLand()
    {
        RegionTimeline timeline;
        QCOMPARE(timeline.landSettledAt(), kSceneLongAgo);
        timeline.apply(inputsAt(1), 5);
        QCOMPARE(timeline.landSettledAt(), kSceneLongAgo); // only the sky moved
        timeline.apply(inputsAt(2), 10);
        // The land moves for 2.6 seconds from the apply at 10.
        QCOMPARE(timeline.landSettledAt(), 12.6);
        timeline.apply(inputsAt(2, {1}), 11); // dims the sun and the glow only
        QCOMPARE(timeline.landSettledAt(), 12.6);
        // The apply at 11 must not restart the far land: it still reads 0 at 10 and 1 at 12.6. The
        // sample at 11.3 lies halfway through the time of the move, and it already carries the
        // flag of the late miss.
        QCOMPARE(timeline.valuesAt(10)->farLand, 0.0);
        QCOMPARE(timeline.valuesAt(12.6)->farLand, 1.0);
        QVERIFY(timeline.valuesAt(11.3)->farLand > 0 && timeline.valuesAt(11.3)->farLand < 1);
        QVERIFY(timeline.valuesAt(11.3)->glowFaded);
    }

    // Asking twice for one time returns the same object, and another time gives a new one.
    void valuesAreCachedPerTime()
    {
        RegionScene scene(SceneResolver::regionSpec(Region::law));
        scene.apply(inputsAt(3), 0);
        const auto first = scene.valuesAt(1);
        QCOMPARE(scene.valuesAt(1), first);
        QVERIFY(scene.valuesAt(1.5) != first);
        const auto again = scene.valuesAt(1.5);
        // The inputs are unchanged, yet apply still drops the cached values. Holding the old
        // pointer in again makes sure that the new object has a different address.
        scene.apply(inputsAt(3), 1.5);
        QVERIFY(scene.valuesAt(1.5) != again);
        QCOMPARE(scene.valuesAt(1.5)->wordProgress(), 0.0);

        // At once: every value of a fresh scene reads its target from 0 on.
        RegionScene fresh(SceneResolver::regionSpec(Region::law));
        fresh.apply(inputsAt(7, {3}), kSceneLongAgo);
        const auto now = fresh.valuesAt(0);
        const auto rest = fresh.settled(inputsAt(7, {3}));
        // The casts go down to the region's values and back up to their fields, so the comparison
        // covers the field values and not the objects' identity.
        QCOMPARE(static_cast<const RegionFields &>(static_cast<const RegionValues &>(*now)),
                 static_cast<const RegionFields &>(static_cast<const RegionValues &>(*rest)));
        // Even the end of the land move lies before time 0, as its start was kSceneLongAgo.
        QVERIFY(fresh.landSettledAt() < 0);
    }

    void plainColourRebuildsOnlyTheSkyAndGlow()
    {
        RegionScene scene(SceneResolver::regionSpec(Region::history));
        RegionShaders &shaders = scene.shaders();
        // The first call sets the starting colour, so the builds kept below belong to the paper
        // colour. Repeating that colour must reuse them, while a new one must replace the sky and
        // the warm glow but not the dry land.
        shaders.usePlain(kScenePaperColor);
        const auto sky = shaders.sky().build();
        const auto warm = shaders.warm().build(nullptr, 0.5);
        const auto far = shaders.farDry.build();
        shaders.usePlain(kScenePaperColor);
        QCOMPARE(shaders.sky().build(), sky);
        QCOMPARE(shaders.warm().build(nullptr, 0.5), warm);
        shaders.usePlain(0xFF0D1B2A);
        QVERIFY(shaders.sky().build() != sky);
        QVERIFY(shaders.warm().build(nullptr, 0.5) != warm);
        QCOMPARE(shaders.farDry.build(), far);
        // The top of the sky is the page colour itself.
        QCOMPARE(shaders.sky().colors().front(), 0xFF0D1B2Au);
        // The bottom of the sky keeps the region's horizon whichever plain colour is used.
        QCOMPARE(shaders.sky().colors().back(), regionPalette(Region::history).horizon);
    }

    // Wet land uses the palette colours directly and dry land the same colours at a saturation of
    // 0.45. The outlines come from the shared ridge shapes.
    void dryLandIsTheRegionsLandDesaturated()
    {
        RegionScene scene(SceneResolver::regionSpec(Region::prophets));
        const RegionShaders &s = scene.shaders();
        QCOMPARE(s.near.wet, regionPalette(Region::prophets).nearLand);
        QCOMPARE(s.near.dry.front(), saturate(regionPalette(Region::prophets).nearLand.front(), 0.45));
        QCOMPARE(s.near.path, nearRidge().path);
        QCOMPARE(s.far.leftY, farRidge().leftY);
    }

    void stillFramesDrawNoBirdsOrMotes()
    {
        RegionScene scene(SceneResolver::regionSpec(Region::law));
        // Copying the targets into plain fields lets the test change single strengths without
        // needing a state that produces them.
        RegionFields fields = RegionTargets(inputsAt(7).state);
        fields.mist = 0; // leaves only the motes and birds in the front layer
        const RegionValues values(fields);
        const QSize size(430, 932);
        // Birds and motes have full strength here, so the empty image is due to the still frame
        // alone. The next check paints the same values in a moving frame and finds something.
        QVERIFY(isClear(regionLayer(scene, SceneLayer::front, values, frameFor(size), size)));
        QVERIFY(!isClear(regionLayer(scene, SceneLayer::front, values, frameFor(size, true, 14), size)));
        // Without strength the motes stay away, also in a moving frame.
        fields.birds = 0;
        fields.motes = 0;
        QVERIFY(isClear(regionLayer(scene, SceneLayer::front, RegionValues(fields), frameFor(size, true, 14), size)));
        // The glow layer stays empty for this scene although the glow value is at its full 0.92.
        QVERIFY(isClear(regionLayer(scene, SceneLayer::glow, values, frameFor(size, true, 14), size)));
    }

    void ridgesReachTheCanvasEdges()
    {
        RegionScene scene(SceneResolver::regionSpec(Region::law));
        // Beat 0 is enough, because the dry land is opaque before any growth.
        const auto values = scene.settled(inputsAt(0));
        const QSize wide(1600, 900);
        const QImage land = regionLayer(scene, SceneLayer::landB, *values, frameFor(wide), wide);
        QCOMPARE(land.pixelColor(0, 890).alpha(), 255);
        QCOMPARE(land.pixelColor(1599, 890).alpha(), 255);
        // Halfway up the canvas nothing is painted at the left edge: the ridge fills the area
        // below its outline and leaves the rest to other layers.
        QCOMPARE(land.pixelColor(0, 500).alpha(), 0);

        // A design-sized transform on a wider image: nothing beyond the design area.
        const QSize design(430, 932);
        QImage image(600, 932, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&image);
            scene.paintLayer(SceneLayer::landB, p, *values, frameFor(design));
        }
        // The design area is 430 wide, so 429 is its last column. At 500 the image still has
        // pixels but the layer has stopped, which shows that its extent comes from the transform.
        QCOMPARE(image.pixelColor(429, 900).alpha(), 255);
        QCOMPARE(image.pixelColor(500, 900).alpha(), 0);
    }

    void growthShowsInThePixels()
    {
        RegionScene scene(SceneResolver::regionSpec(Region::gospelsAndActs));
        const QSize size(430, 932);
        const QImage bare = regionLayer(scene, SceneLayer::landB, *scene.settled(inputsAt(0)), frameFor(size), size);
        const QImage grown = regionLayer(scene, SceneLayer::landB, *scene.settled(inputsAt(7)), frameFor(size), size);
        // Column 215 is the middle of the 430 wide canvas, near its bottom, where the layer covers
        // the image at both beats. A difference there means that growth changed the colour.
        QVERIFY(bare.pixel(215, 880) != grown.pixel(215, 880));

        // The sky fills the canvas beyond the design area on a wide canvas.
        const QSize wide(1600, 900);
        const QImage back = regionLayer(scene, SceneLayer::back, *scene.settled(inputsAt(0)), frameFor(wide), wide);
        QCOMPARE(back.pixelColor(3, 60).alpha(), 255);
        // Columns 3 and 1596 are equally far from their edges, since 1599 - 3 = 1596, so the sky
        // must look the same on both sides.
        QCOMPARE(back.pixel(3, 60), back.pixel(1596, 60));
    }
};

LECTORIO_TEST(RegionSceneTest)

#include "region_scene_test.moc"
