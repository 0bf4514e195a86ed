/*
 * Checks the revelation scene from its timing down to its pixels. Timing tests apply a beat at a
 * chosen time, then read the values and the time at which the land comes to rest. Target tests
 * skip the timeline and look at the fields a beat ends in. Painting tests draw a layer or a single
 * part into a picture and measure its alpha, bounds or single pixels in design units multiplied by
 * the scale. The slots build their own scene or shaders, so they share no state and can run in any
 * order.
 */
#include "features/living_scene/presentation/scenes/recipe/terrain_structures.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_life.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_paint.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_scene.h"
#include "scene_pictures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace revelation_scene_test {

using scene_pictures::inputsAt;
using scene_pictures::isClear;
using scene_pictures::maxAlpha;
using scene_pictures::paintedBounds;

// Time at which most timing tests apply their inputs. Expected times are written as offsets from
// it, so a mix-up of absolute and elapsed time shows as an error of 100.
constexpr double kT = 100;

// Fields a beat ends in, taken straight from the targets without a timeline, so no animation time
// comes into it.
RevelationFields fieldsAt(int beat, QSet<int> missed = {})
{
    return RevelationTargets(inputsAt(beat, std::move(missed)).state, false).toFields();
}

// The cast is unchecked, so the values must come from a revelation scene. The result refers into
// the object behind the pointer: keep the pointer in a local variable for as long as the fields
// are read.
const RevelationFields &fieldsOf(const std::shared_ptr<const SceneValues> &values)
{
    return static_cast<const RevelationValues &>(*values);
}

// Paints one layer from hand-made fields, without applying any input to the scene. The painter is
// passed on unscaled because the layer takes its scaling from the frame, so the frame must be made
// for the same scale as the picture.
QImage layerOf(RevelationScene &scene, SceneLayer layer, const RevelationFields &fields, const SceneFrame &frame,
               double scale = 1)
{
    return scene_pictures::paintedDesign(
        scale, [&](QPainter &p) { scene.paintLayer(layer, p, RevelationValues(fields), frame); });
}

// For the paint functions that work in plain design units: the painter itself is scaled here, so
// design point (x, y) lands at pixel (x * scale, y * scale).
QImage drawn(double scale, const std::function<void(QPainter &)> &paint)
{
    return scene_pictures::paintedDesign(scale, [&](QPainter &p) {
        p.scale(scale, scale);
        paint(p);
    });
}

// Absolute tolerance, unlike the relative one of QCOMPARE on doubles, so it also works for values
// expected to be zero or to carry rounding from sums.
bool near(double a, double b, double within = 1e-9)
{
    return std::abs(a - b) < within;
}

// The smallest rectangle holding every pixel where the two pictures differ.
QRect differing(const QImage &a, const QImage &b)
{
    // Starts as a null rectangle, which a union ignores, and stays null when the pictures are
    // equal.
    QRect bounds;
    // Walks the size of the first picture, so the second must be at least as large.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Each private slot runs as a test of its own, and a slot ending in _data supplies the rows for
// the slot it is named after.
class RevelationSceneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Beat 0 has nothing to animate: the values are at rest at the very moment of the apply, and
    // the land counts as settled long before it.
    void aNewCityRestsInSoftLight()
    {
        RevelationScene scene;
        scene.apply(inputsAt(0), kT);
        QCOMPARE(scene.landSettledAt(), kSceneLongAgo);
        const auto shown = scene.valuesAt(kT);
        // Default fields stand for an empty scene. Comparing the whole struct, not just the light,
        // catches any other part that shows too early.
        RevelationFields expected;
        expected.light = 0.35;
        QCOMPARE(fieldsOf(shown), expected);
        const auto later = scene.valuesAt(kT + 5);
        QCOMPARE(fieldsOf(later), expected);
    }

    // Missing the beat changes the strength the river reaches, not how or when it unrolls.
    void theRiverUnrollsFromTheGreatGate_data()
    {
        QTest::addColumn<bool>("missed");
        QTest::addColumn<double>("alpha");
        QTest::newRow("right") << false << 1.0;
        QTest::newRow("wrong") << true << 0.7;
    }

    void theRiverUnrollsFromTheGreatGate()
    {
        QFETCH(bool, missed);
        QFETCH(double, alpha);
        RevelationScene scene;
        scene.apply(inputsAt(1, missed ? QSet<int>{1} : QSet<int>{}), kT);
        // The land layers change until the river is fully unrolled, 2.4 after the apply, so the
        // settled time is 102.4.
        QCOMPARE(scene.landSettledAt(), kT + 2.4);
        const auto start = scene.valuesAt(kT);
        QCOMPARE(fieldsOf(start).river, 0.0);
        QCOMPARE(fieldsOf(start).riverAlpha, 0.0);
        // The fade is shorter than the unrolling: halfway through, the alpha has reached its end
        // value while the length is still below 1.
        const auto faded = scene.valuesAt(kT + 1.2);
        QCOMPARE(fieldsOf(faded).riverAlpha, alpha);
        QVERIFY(fieldsOf(faded).river < 1);
        const auto whole = scene.valuesAt(kT + 2.4);
        QCOMPARE(fieldsOf(whole).river, 1.0);
        QCOMPARE(fieldsOf(whole).riverFaded, missed);
    }

    // The two trees of a beat start 0.15 apart. Far trees leave the settled time of the land
    // alone, near trees push it back.
    void theTreesGrowOneAfterAnother()
    {
        RevelationScene scene;
        scene.apply(inputsAt(1), 0);
        // The river of beat 1 came to rest at 2.4, long before this apply, so just the far trees
        // move from here on.
        scene.apply(inputsAt(2), kT);
        // The far trees live in the glow layer: the land is settled as before.
        QCOMPARE(scene.landSettledAt(), 2.4);
        const QList<TimedValue> &far = scene.timeline().farTrees();
        QCOMPARE(far.size(), 2);
        // The moment a tree begins is its start plus its delay, hence the sum.
        QVERIFY(near(far[0].start + far[0].delay, kT));
        QVERIFY(near(far[1].start + far[1].delay, kT + 0.15));
        // Each passes about 1.03 before settling.
        QVERIFY(std::abs(far[0].at(kT + 0.69 * 1.5) - 1.03) < 0.01);
        // 0.1 lies between the two starts at 0 and 0.15, so the first tree is growing and the
        // second has not begun.
        const auto early = scene.valuesAt(kT + 0.1);
        QVERIFY(fieldsOf(early).farTrees[0] > 0);
        QCOMPARE(fieldsOf(early).farTrees[1], 0.0);

        scene.apply(inputsAt(3), 2 * kT);
        // The second near tree ends last: its delay of 0.15 plus a growth of 1.5 makes 1.65.
        QCOMPARE(scene.landSettledAt(), 2 * kT + 1.65);
        const auto grown = scene.valuesAt(2 * kT + 1.65);
        QCOMPARE(fieldsOf(grown).nearTrees, (QList<double>{1, 1}));
    }

    // Each missed beat weakens the part that beat brings: 4 the fruit, 5 the leaves, 6 the light
    // with its shafts, 7 the stars. The faded flag is kept apart from the strength, so the
    // painters can pale the colours as well.
    void missedBeatsLeaveTheirPartWeaker()
    {
        const RevelationFields light = fieldsAt(6, {6});
        QCOMPARE(light.light, 0.6);
        QCOMPARE(light.shafts, 0.5);
        QVERIFY(light.lightFaded);
        QCOMPARE(fieldsAt(6).light, 1.0);
        QCOMPARE(fieldsAt(7, {7}).stars, 0.3);
        QVERIFY(fieldsAt(7, {7}).starsFaded);
        QCOMPARE(fieldsAt(4, {4}).fruit, 0.6);
        QCOMPARE(fieldsAt(5, {5}).leaves, 0.35);
        // A missed tree beat still grows its trees, only paler.
        const RevelationFields trees = fieldsAt(3, {2, 3});
        // Growth is a size, not a strength. It must reach 1 even when missed, or the tree would
        // stay small instead of turning pale.
        QCOMPARE(trees.farTrees, (QList<double>{1, 1}));
        QCOMPARE(trees.nearTrees, (QList<double>{1, 1}));
        QVERIFY(trees.farTreesFaded && trees.nearTreesFaded);
    }

    void settledAtTheLastBeatIsWhole()
    {
        // A const scene that was never given inputs: the settled values follow from the inputs
        // alone and need no timeline.
        const RevelationScene scene;
        const auto shown = scene.settled(inputsAt(7));
        const RevelationFields &v = fieldsOf(shown);
        // The parentheses in the expected list matter: QList<double>(7, 1.0) is seven ones, while
        // braces would make the two values 7 and 1.
        QCOMPARE((QList<double>{v.light, v.shafts, v.river, v.riverAlpha, v.fruit, v.leaves, v.stars}),
                 (QList<double>(7, 1.0)));
        QCOMPARE(v.farTrees, (QList<double>{1, 1}));
        QCOMPARE(v.nearTrees, (QList<double>{1, 1}));
    }

    // The same inputs may be applied again while a part is still moving, and the running animation
    // must go on as if nothing had happened.
    void repeatedInputsRestartNothing()
    {
        RevelationScene scene;
        scene.apply(inputsAt(1), kT);
        const auto cached = scene.valuesAt(kT + 1);
        // Compares the pointers, not the fields: asking twice for the same time returns the same
        // object.
        QCOMPARE(scene.valuesAt(kT + 1), cached);
        // A restart would show twice: the river would be back at 0 at this moment, and the land
        // would settle at kT + 3.4 instead of kT + 2.4.
        scene.apply(inputsAt(1), kT + 1);
        const auto again = scene.valuesAt(kT + 1);
        QCOMPARE(fieldsOf(again).river, fieldsOf(cached).river);
        QCOMPARE(scene.landSettledAt(), kT + 2.4);
    }

    // The first sky stop takes the colour of the page, while the inner and last stops keep their
    // own. The built brush is reused until the page colour really changes.
    void theSkyFollowsThePage()
    {
        RevelationShaders shaders;
        QCOMPARE(shaders.plain(), 0xFFF6F1E4u);
        QCOMPARE(shaders.sky().colors().mid(2, 2), (QList<quint32>{0xFFF8EFDA, 0xFFFBEFD1}));
        const auto built = shaders.sky().build();
        // Setting the colour already in use must not throw the built brush away.
        shaders.usePlain(0xFFF6F1E4);
        QCOMPARE(shaders.sky().build(), built);
        // With a dark page the first stop changes and the last stays light.
        shaders.usePlain(0xFF202830);
        QCOMPARE(shaders.sky().colors().front(), 0xFF202830u);
        QCOMPARE(shaders.sky().colors().back(), 0xFFFFF7E4u);
    }

    void theFirstBeatShowsOnlyTheCity()
    {
        RevelationScene scene;
        const RevelationFields rest = fieldsAt(0);
        // A moving frame at time 4, so the layers are clear because the beat has nothing to show
        // there, not because the frame is still.
        const SceneFrame moving = scene_pictures::designFrame(1, true, 4);
        QVERIFY(isClear(layerOf(scene, SceneLayer::glow, rest, moving)));
        QVERIFY(isClear(layerOf(scene, SceneLayer::landB, rest, moving)));
        QVERIFY(isClear(layerOf(scene, SceneLayer::front, rest, moving)));
        // No river: with one, land A changes below the great gate.
        RevelationFields river = rest;
        // Both are needed: the length says how far the river reaches, the alpha how strongly it
        // shows.
        river.river = river.riverAlpha = 1;
        const QImage land = layerOf(scene, SceneLayer::landA, rest, moving);
        QVERIFY(land.pixel(215, 800) != layerOf(scene, SceneLayer::landA, river, moving).pixel(215, 800));
        // The wall stands from the towers' tips to the ground, which reaches the bottom.
        const QRect bounds = paintedBounds(land);
        // One pixel of tolerance for the antialiased tips of the towers.
        QVERIFY(std::abs(bounds.top() - 596) <= 1);
        QCOMPARE(bounds.bottom(), 931);
        // No shafts in the light of 0.35: the sky over the great gate is the light alone.
        RevelationFields shafts = rest;
        shafts.shafts = 1;
        QVERIFY(layerOf(scene, SceneLayer::back, rest, moving).pixel(215, 500) !=
                layerOf(scene, SceneLayer::back, shafts, moving).pixel(215, 500));
    }

    // Twelve stones share the design width of 430, one every 35.83 units, with the first starting
    // at 0.5. Stone 1 starts at 36.33, so its middle is read near x 53.7. One point in the middle
    // and one close to each of two opposite corners show that the stone is a full rectangle of a
    // single colour.
    void theTwelveFoundationStonesLieAlongTheWall()
    {
        RevelationScene scene;
        // At scale 4 the gap of one unit is four pixels wide, so the pixel read in it is not
        // blended with a stone.
        const double scale = 4;
        RevelationFields faded = fieldsAt(7, {1, 2, 3, 4, 5, 6, 7});
        faded.river = 0; // the river would cover the stones under the great gate
        const QImage land = layerOf(scene, SceneLayer::landA, faded, scene_pictures::designFrame(scale), scale);
        const auto &gems = foundationStoneColors();
        for (int i = 0; i < 12; ++i) {
            const double left = i * 430.0 / 12 + 0.5;
            // Never faded, whatever was missed.
            QCOMPARE(land.pixel(int((left + 17.4) * scale), int(654 * scale)), gems[std::size_t(i)]);
            QCOMPARE(land.pixel(int((left + 0.3) * scale), int(650.2 * scale)), gems[std::size_t(i)]);
            QCOMPARE(land.pixel(int((left + 34.5) * scale), int(657.8 * scale)), gems[std::size_t(i)]);
            // One unit apart: the ground shows between them.
            if (i > 0)
                QVERIFY(land.pixel(int((left - 0.25) * scale), int(654 * scale)) != gems[std::size_t(i)]);
        }
    }

    // The canvas is much wider than the design, which leaves a margin on either side. Wall and
    // ground must fill the margins, while towers and stones must stay out of them.
    void onAWideCanvasTheWallAndGroundReachBothEdges()
    {
        RevelationScene scene;
        const QSize size(1920, 800);
        const SceneFrame frame{SceneTransform::fit(QSizeF(size), 0), kScenePaperColor, 0, false};
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // Starts transparent, so an alpha of 255 proves that the scene painted there.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&image);
            scene.paintLayer(SceneLayer::landA, p, RevelationValues(fieldsAt(0)), frame);
        }
        const SceneTransform &t = frame.transform;
        // Pixel row of a design height under the transform of this frame.
        const auto row = [&](double designY) { return int(t.dy + designY * t.scale); };
        // Without a real margin the edge columns would lie inside the design and the checks below
        // would prove nothing.
        QVERIFY(t.dx > 100);
        for (const int x : {0, size.width() - 1}) {
            QCOMPARE(qAlpha(image.pixel(x, row(630))), 255);
            // Close under the top edge of the wall. Row 615, used below, lies above it.
            QCOMPARE(qAlpha(image.pixel(x, row(616.5))), 255);
            QCOMPARE(qAlpha(image.pixel(x, size.height() - 1)), 255);
            // The stones keep to the design width: beyond it the ground shows.
            QCOMPARE(image.pixel(x, row(654)), image.pixel(x, row(651.5)));
        }
        // The towers keep to the design width: above the wall there is nothing left of it.
        const QImage outside = image.copy(QRect(0, 0, int(t.dx) - 1, row(615)));
        QVERIFY(isClear(outside));
        QVERIFY(!isClear(image.copy(QRect(int(t.dx), 0, int(430 * t.scale), row(615)))));
    }

    // The river's length is measured as the difference between a dry and a wet picture of the same
    // layer, because the ground covers that area in both.
    void halfUnrolledTheRiverReachesHalfway()
    {
        RevelationScene scene;
        RevelationFields dry = fieldsAt(0);
        RevelationFields half = dry;
        half.river = 0.5;
        half.riverAlpha = 1;
        const SceneFrame still = scene_pictures::designFrame(1);
        const QRect water =
            differing(layerOf(scene, SceneLayer::landA, dry, still), layerOf(scene, SceneLayer::landA, half, still));
        QVERIFY(std::abs(water.top() - 654) <= 1);
        // The whole river runs from 654 to 946.7, so half of it ends at 654 + 146.35 = 800.35.
        QVERIFY(std::abs(water.bottom() - (654 + 0.5 * (946.7 - 654))) <= 1.5);
        // The glints stretch with it.
        const QRect glints = paintedBounds(layerOf(scene, SceneLayer::glow, half, still));
        QVERIFY(glints.bottom() <= 654 + 0.5 * (944 - 654) + 1.5);
        // The upper limit alone would also hold for glints that were far too short. Together the
        // two checks place their end between 780 and 800.5.
        QVERIFY(glints.bottom() > 780);
    }

    // The outline is one closed run of 82 points: 0 to 40 go down the left bank, 41 to 81 come
    // back up the right. Point i therefore faces point 81 - i, as 25 and 56 do here.
    void theRiverOutlineRunsThroughItsBanks()
    {
        const QList<QPointF> &river = revelationRiverOutline();
        QCOMPARE(river.size(), 82);
        QCOMPARE(river.front(), QPointF(211.0, 653.9));
        QCOMPARE(river[40], QPointF(150.1, 946.7));
        QCOMPARE(river[41], QPointF(281.9, 941.3));
        QCOMPARE(river.back(), QPointF(219.0, 654.1));
        QCOMPARE(river[25], QPointF(190.9, 788.6));
        QCOMPARE(river[81 - 25], QPointF(239.1, 794.7));
        const QRectF bounds = QPolygonF(river).boundingRect();
        // The river ends at 946.7, below the design's bottom at 932, so at full length its lower
        // end is outside the design.
        QCOMPARE(bounds, QRectF(QPointF(150.1, 653.9), QPointF(281.9, 946.7)));
    }

    // A frame that does not move shows each ambient effect at a fixed middle value whatever its
    // time, so still pictures can be repeated exactly.
    void stillTheGlowsSparklesAndGlintsHoldTheirMiddle()
    {
        const SceneFrame still = scene_pictures::designFrame(1);
        const RevelationShaders shaders;
        const LifeTree &tree = revelationTrees()[2];
        // The glow at 0.875 of its inner alpha 0.85.
        const QImage glow = drawn(1, [&](QPainter &p) { paintTreeGlow(p, still, shaders.treeGlow, tree, nullptr, 1); });
        // 0.85 * 0.875 * 255 is about 189.7, compared with the strongest pixel of the glow.
        QVERIFY(std::abs(maxAlpha(glow) - 0.85 * 0.875 * 255) < 2);
        // No leaf falls.
        QVERIFY(isClear(drawn(1, [&](QPainter &p) { paintLeaves(p, still, nullptr, 1); })));
        // The sparkles at 0.6 of their strength and 0.875 of their size.
        const double scale = 4;
        const QImage stars = drawn(scale, [&](QPainter &p) { paintStars(p, still, nullptr, 0.5); });
        // The strength multiplies the resting alpha: 0.6 * 0.5 * 255 = 76.5.
        QVERIFY(std::abs(maxAlpha(stars) - 0.6 * 0.5 * 255) < 2);
        // Cuts out the upper left part of the picture to measure the first sparkle alone: 12 *
        // 0.875 units at scale 4 are 42 pixels.
        const QRect first = paintedBounds(stars.copy(QRect(0, 0, int(100 * scale), int(600 * scale))));
        QVERIFY(std::abs(first.width() - 12 * 0.875 * scale) <= 2);
        // The glints stand at offset 0 whatever the time.
        const SceneFrame stillLater{still.transform, still.plain, 3.3, false};
        const SceneFrame moving{still.transform, still.plain, 0, true};
        const QImage glints = drawn(1, [&](QPainter &p) { paintRiverGlints(p, still, 1); });
        QCOMPARE(drawn(1, [&](QPainter &p) { paintRiverGlints(p, stillLater, 1); }), glints);
        QCOMPARE(drawn(1, [&](QPainter &p) { paintRiverGlints(p, moving, 1); }), glints);
        QVERIFY(drawn(1, [&](QPainter &p) {
                    paintRiverGlints(p, {still.transform, still.plain, 1, true}, 1);
                }) != glints);
        QVERIFY(isClear(drawn(1, [&](QPainter &p) { paintRiverGlints(p, moving, 0); })));
    }

    // A dash cycle repeats without a jump when its travel equals the length of its pattern. That
    // holds for the glints with a pattern of 81.5. Glint 1 has a pattern of 85.5 but the same
    // travel of 81.5, so it ends its cycle 4 units short and jumps back.
    void glintOneJumpsBackAtTheEndOfItsCycle()
    {
        const auto &glints = revelationGlints();
        const double length = 300;
        for (std::size_t i = 0; i < glints.size(); ++i) {
            const DashPattern &p = glints[i].pattern;
            QCOMPARE(p.travel, 81.5);
            const auto atEnd = dashStretches(length, p, p.travel);
            const auto atStart = dashStretches(length, p, 0);
            if (i == 1) {
                QCOMPARE(p.length(), 85.5);
                QCOMPARE(p.period, 7.4);
                QVERIFY(atEnd != atStart);
                // The start of the next cycle is where the dashes would stand 4 units further on.
                QCOMPARE(dashStretches(length, p, p.travel + 4), atStart);
            } else {
                QCOMPARE(p.length(), 81.5);
                QCOMPARE(atEnd, atStart);
            }
        }
    }

    // Alpha rises from 0 to 0.9 by phase 0.12 and is back at 0 at the end. The leaf drifts right
    // to 14 by the middle, then left to -8, while it keeps falling and turning.
    void aLeafDriftsAndTurnsAsItFalls()
    {
        QCOMPARE(leafFall(0).alpha, 0.0);
        QVERIFY(near(leafFall(0.12).alpha, 0.9));
        const LeafFall half = leafFall(0.5);
        QVERIFY(near(half.dx, 14) && near(half.dy, 110) && near(half.angle, 160));
        // Taken just short of 1 because a cycle's phase stays below 1. The angle gains 180 over
        // the second half, about 360 per unit of phase, so 1e-9 short can cost about 3.6e-7 and
        // the default tolerance would be too tight.
        const LeafFall end = leafFall(1 - 1e-9);
        QVERIFY(near(end.dx, -8, 1e-6) && near(end.dy, 230, 1e-6) && near(end.angle, 340, 1e-6));
        QVERIFY(near(end.alpha, 0, 1e-6));
    }

    void aTreeGrowsAboutTheFootOfItsTrunk()
    {
        const LifeTree &tree = revelationTrees()[2];
        const RevelationShaders shaders;
        const SceneFrame still = scene_pictures::designFrame(1);
        // Zero and negative growth must paint nothing. Scaling by a negative factor would draw the
        // tree upside down below its foot.
        for (const double growth : {0.0, -0.2}) {
            QVERIFY(isClear(drawn(1, [&](QPainter &p) { paintLifeTree(p, tree, nullptr, nullptr, growth, 1); })));
            QVERIFY(isClear(
                drawn(1, [&](QPainter &p) { paintTreeGlow(p, still, shaders.treeGlow, tree, nullptr, growth); })));
        }
        const double scale = 4;
        // Growth 1.03 is the overshoot of the growing animation. Fruit strength is 0, so both
        // bounds measure the tree itself.
        const QRect whole =
            paintedBounds(drawn(scale, [&](QPainter &p) { paintLifeTree(p, tree, nullptr, nullptr, 1, 0); }));
        const QRect swollen =
            paintedBounds(drawn(scale, [&](QPainter &p) { paintLifeTree(p, tree, nullptr, nullptr, 1.03, 0); }));
        const double foot = tree.y * scale;
        // Heights are taken from the foot, which must stay in place. Growing about any other
        // height would move the foot and spoil the ratio of 1.03.
        QVERIFY(std::abs((foot - swollen.top()) / (foot - whole.top()) - 1.03) < 0.005);
        QVERIFY(std::abs(double(swollen.width()) / whole.width() - 1.03) < 0.01);
    }

    // Draws the same tree with and without fruit and compares one pixel. At strength 0.6 a gem
    // value of 200 over foliage of 100 must give 0.6 * 200 + 0.4 * 100 = 160, give or take the
    // rounding to 8 bits.
    void fruitShowsAtItsStrength()
    {
        const LifeTree &tree = revelationTrees()[2];
        const double scale = 4;
        const QImage bare = drawn(scale, [&](QPainter &p) { paintLifeTree(p, tree, nullptr, nullptr, 1, 0); });
        const QImage fruit = drawn(scale, [&](QPainter &p) { paintLifeTree(p, tree, nullptr, nullptr, 1, 0.6); });
        // The first fruit at (-12, -60) tree units, over the foliage.
        const QPoint at(int((tree.x - 12 * tree.scale) * scale), int((tree.y - 60 * tree.scale) * scale));
        const QColor under = bare.pixelColor(at);
        const QColor gem = QColor::fromRgba(foundationStoneColors()[0]);
        const QColor shown = fruit.pixelColor(at);
        QVERIFY(std::abs(shown.red() - (0.6 * gem.red() + 0.4 * under.red())) < 2);
        QVERIFY(std::abs(shown.green() - (0.6 * gem.green() + 0.4 * under.green())) < 2);
        QVERIFY(std::abs(shown.blue() - (0.6 * gem.blue() + 0.4 * under.blue())) < 2);
    }

    // Going from beat 2 straight to 4 starts near trees and fruit together. The fruit strength is
    // one value for both trees, so at 0.1 it is above 0 while the second tree, delayed by 0.15,
    // has no size yet. Its fruit must not hang in the air.
    void theSecondNearTreeBearsNoFruitBeforeItGrows()
    {
        RevelationScene scene;
        scene.apply(inputsAt(2), 0);
        scene.apply(inputsAt(4), kT);
        const auto shown = scene.valuesAt(kT + 0.1);
        const RevelationFields &v = fieldsOf(shown);
        QVERIFY(v.fruit > 0);
        QVERIFY(v.nearTrees[0] > 0);
        QCOMPARE(v.nearTrees[1], 0.0);
        const QImage land = layerOf(scene, SceneLayer::landB, v, scene_pictures::designFrame(1));
        // The two near trees stand on either side of the middle at x 215, so each half of the
        // picture shows one of them.
        QVERIFY(!isClear(land.copy(QRect(0, 0, 215, 932))));
        QVERIFY(isClear(land.copy(QRect(215, 0, 215, 932))));
    }
};

LECTORIO_TEST(RevelationSceneTest)

} // namespace revelation_scene_test

#include "revelation_scene_test.moc"
