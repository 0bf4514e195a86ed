/*
 * Drives a garden scene along a clock of plain numbers and checks both the values it reports and
 * the pixels it paints. Inputs go in through apply() with a time, the timeline turns them into
 * moves with a start, a delay and an end, and valuesAt() reads those at a moment. settled() gives
 * the end state without a clock, so the painting tests begin there and change single fields before
 * drawing. Times given to one scene run forward, because a new target takes over from what is
 * shown at that moment. Each test builds its own scene, so no state passes between them.
 */
#include "features/living_scene/presentation/scenes/eden/eden_paint.h"
#include "features/living_scene/presentation/scenes/eden/eden_scene.h"
#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"
#include "scene_pictures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace eden_scene_test {

using scene_pictures::inputsAt;
using scene_pictures::isClear;
using scene_pictures::maxAlpha;

// The moment of the change under test. Where a test first applies an earlier beat at 0, the gap of
// 100 lets those moves, a few units long, come to their end.
constexpr double kT = 100;

// The values are handed in apart from the scene, so paintLayer() can draw hand-made ones without
// any apply(). The frame has to be built for the same scale as the picture.
QImage layerOf(EdenScene &scene, SceneLayer layer, const SceneValues &values, const SceneFrame &frame, double scale)
{
    return scene_pictures::paintedDesign(scale, [&](QPainter &p) { scene.paintLayer(layer, p, values, frame); });
}

// Stops at the first pixel within 2 of the wanted alpha, so rounding in the blending does not
// matter. False means that no pixel in the whole picture came close.
bool hasAlphaNear(const QImage &image, int alpha)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qAlpha(image.pixel(x, y)) - alpha) <= 2)
                return true;
    return false;
}

// The rows that hold any painted pixel, first and last.
std::pair<int, int> paintedRows(const QImage &image)
{
    // Both stay -1 for an empty picture, so a caller that asks for a top row of at least 683 also
    // rejects a picture with nothing in it.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0)
                    first = y;
                // Rows run downwards, so the last one written here is the lowest. The break leaves
                // only the x loop: one painted pixel is enough for a row.
                last = y;
                break;
            }
    return {first, last};
}

// Starts from the settled scene with no beat missed, at the last beat unless told otherwise, so a
// test names only the fields it is about.
EdenValues valuesWith(const std::function<void(EdenFields &)> &change, int beat = 7)
{
    EdenScene scene;
    // Copies the fields while the temporary result still exists. It may be gone after this
    // statement, so a reference kept here could not be relied on.
    EdenFields fields = static_cast<const EdenValues &>(*scene.settled(inputsAt(beat)));
    change(fields);
    return EdenValues(fields);
}

// A growth value's start (after its delay) and end, on the clock.
std::pair<double, double> spanOf(const TimedValue &value)
{
    // endTime() already counts the delay. A start of 100, a delay of 0.08 and a length of 1.5 give
    // 100.08 and 101.58.
    return {value.start + value.delay, value.endTime()};
}

bool near(double a, double b)
{
    // Sums such as 100 + 0.08 are not exact in binary, so times reached by different additions may
    // differ in their last digits.
    return std::abs(a - b) < 1e-9;
}

// Qt Test runs each private slot as a test, except those ending in _data, which supply rows. As
// the class is declared in a .cpp file, its .moc has to be included at the end for Q_OBJECT to
// link.
class EdenSceneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aNewGardenRestsAtDawn()
    {
        EdenScene scene;
        scene.apply(inputsAt(0), kT);
        // A new scene already stands at beat 0, so no land move is recorded and the settling time
        // stays at the far-past constant.
        QCOMPARE(scene.landSettledAt(), kSceneLongAgo);
        const auto shown = scene.valuesAt(kT);
        const auto &v = static_cast<const EdenValues &>(*shown);
        QCOMPARE((QList<double>{v.warmth, v.sun, v.sunLift, v.mist, v.plants, v.trees}),
                 (QList<double>{0.16, 0.55, 18, 0.95, 1, 1}));
        QCOMPARE((QList<double>{v.green, v.moteGold, v.river, v.riverAlpha, v.treeOfLife, v.treeOfKnowledge, v.birds,
                                v.complete, v.word}),
                 QList<double>(9, 0.0));
        QCOMPARE(v.farPlants, QList<double>(8, 0.0));
        QCOMPARE(v.nearPlants, QList<double>(17, 0.0));
        QCOMPARE(v.flowers, QList<double>(24, 0.0));
        // Nothing moves: a later time shows the same.
        QCOMPARE(static_cast<const EdenFields &>(v),
                 static_cast<const EdenFields &>(static_cast<const EdenValues &>(*scene.valuesAt(kT + 1))));
        QCOMPARE(static_cast<const EdenFields &>(v),
                 static_cast<const EdenFields &>(static_cast<const EdenValues &>(*scene.settled(inputsAt(0)))));
    }

    // Called before the test of the same name, which then runs once per row. Column names and
    // types must match its QFETCH lines, and row values follow the order of the columns.
    void theSabbathLightWarmsTheSky_data()
    {
        QTest::addColumn<bool>("missed");
        QTest::addColumn<double>("warmth");
        QTest::addColumn<double>("sun");
        QTest::newRow("right") << false << 0.92 << 1.0;
        QTest::newRow("wrong") << true << 0.5 << 0.5;
    }

    void theSabbathLightWarmsTheSky()
    {
        QFETCH(bool, missed);
        QFETCH(double, warmth);
        QFETCH(double, sun);
        EdenScene scene;
        scene.apply(inputsAt(0), 0);
        // Taken before the change: warmth and sun do not belong to the land, so beat 1 must leave
        // this time as it was.
        const double before = scene.landSettledAt();
        scene.apply(inputsAt(1, missed ? QSet<int>{1} : QSet<int>{}), kT);
        QCOMPARE(scene.landSettledAt(), before);
        const auto at = [&](double t) -> const EdenValues & {
            return static_cast<const EdenValues &>(*scene.valuesAt(t));
        };
        QCOMPARE(at(kT).warmth, 0.16);
        // Reading just before the end as well as at it pins the length. A move shorter than 2.5
        // would already have arrived here, and one longer than 2.6 would fail the next check.
        QVERIFY(at(kT + 2.5).warmth != warmth);
        QCOMPARE(at(kT + 2.6).warmth, warmth);
        QCOMPARE(at(kT).sun, 0.55);
        QVERIFY(at(kT + 2.3).sun != sun);
        QCOMPARE(at(kT + 2.4).sun, sun);
        // The sun climbs missed or not.
        QVERIFY(at(kT + 2.7).sunLift > -30);
        QCOMPARE(at(kT + 2.8).sunLift, -30.0);
        QCOMPARE(at(kT + 3).warmthFaded, missed);
        QCOMPARE(at(kT + 3).sunFaded, missed);
    }

    void theGroundIsWatered_data()
    {
        QTest::addColumn<bool>("missed");
        QTest::addColumn<double>("green");
        QTest::newRow("right") << false << 1.0;
        QTest::newRow("wrong") << true << 0.38;
    }

    void theGroundIsWatered()
    {
        QFETCH(bool, missed);
        QFETCH(double, green);
        EdenScene scene;
        scene.apply(inputsAt(1), 0);
        scene.apply(inputsAt(2, missed ? QSet<int>{2} : QSet<int>{}), kT);
        // The land counts as settled once the green arrives at 2.6, although the mist goes on
        // thinning until 3. The mist does not hold the land back.
        QCOMPARE(scene.landSettledAt(), kT + 2.6);
        const auto at = [&](double t) -> const EdenValues & {
            return static_cast<const EdenValues &>(*scene.valuesAt(t));
        };
        QCOMPARE(at(kT).green, 0.0);
        // Halfway through its 2.6 the green must lie strictly between start and target, so a jump
        // at either end fails. After a miss the upper bound is 0.38, not 1.
        QVERIFY(at(kT + 1.3).green > 0 && at(kT + 1.3).green < green);
        QCOMPARE(at(kT + 2.6).green, green);
        QCOMPARE(at(kT + 2.6).greenFaded, missed);
        QVERIFY(at(kT + 2.9).mist > 0.5);
        QCOMPARE(at(kT + 3).mist, 0.5);
        QCOMPARE(at(kT + 2.8).sunLift, -36.0);
    }

    void theGardenIsPlantedOneAfterAnother()
    {
        EdenScene scene;
        scene.apply(inputsAt(2), 0);
        scene.apply(inputsAt(3), kT);
        const EdenTimeline &timeline = scene.timeline();
        // Delays by plant index, counted from kT. They do not simply rise: the sixth plant starts
        // at 0.2, before the fourth at 0.24.
        const QList<double> farStarts{0, 0.08, 0.16, 0.24, 0.32, 0.2, 0.25, 0.3};
        for (qsizetype i = 0; i < farStarts.size(); ++i) {
            const auto [start, end] = spanOf(timeline.farPlants()[i]);
            QVERIFY2(near(start, kT + farStarts[i]), qPrintable(QString::number(i)));
            QVERIFY(near(end, start + 1.5));
        }
        double last = 0;
        for (const TimedValue &plant : timeline.nearPlants()) {
            const auto [start, end] = spanOf(plant);
            QVERIFY(start >= kT + 0.3 - 1e-9 && start <= kT + 0.79 + 1e-9);
            last = std::max(last, end);
        }
        // The latest near plant starts at 0.79 and grows for 1.5, which gives 2.29. The last far
        // plant is done at 0.32 + 1.5 = 1.82, so the near ones decide when the land is settled.
        QVERIFY(near(last, kT + 2.29));
        QVERIFY(near(scene.landSettledAt(), kT + 2.29));
        // Each plant swells past its size and settles.
        const TimedValue &first = timeline.farPlants().front();
        QCOMPARE(first.at(kT), 0.0);
        // At 1.035 after its start the plant must be more than 2 percent over its final size. An
        // easing capped at 1 would fail here.
        QVERIFY(first.at(kT + 0.69 * 1.5) > 1.02);
        QCOMPARE(first.at(kT + 1.5), 1.0);

        // Missed, the plants still grow to full size while fading to half.
        EdenScene missed;
        missed.apply(inputsAt(3, {3}), kT);
        // Kept in a variable so that the reference taken from it stays valid through the checks
        // below.
        const auto grownValues = missed.valuesAt(kT + 3);
        const auto &grown = static_cast<const EdenValues &>(*grownValues);
        QCOMPARE(grown.farPlants, QList<double>(8, 1.0));
        QCOMPARE(grown.nearPlants, QList<double>(17, 1.0));
        QCOMPARE(grown.plants, 0.5);
        QVERIFY(grown.plantsFaded);
        QCOMPARE(grown.moteGold, 1.0);
    }

    void theTreesAndFlowersGrowOnTheirDelays()
    {
        EdenScene scene;
        scene.apply(inputsAt(4), 0);
        scene.apply(inputsAt(5), kT);
        // Each tree takes 1.5 to grow and the second starts 0.4 after the first, so their growth
        // overlaps.
        const auto life = spanOf(scene.timeline().treeOfLife());
        const auto knowledge = spanOf(scene.timeline().treeOfKnowledge());
        QVERIFY(near(life.first, kT + 0.05) && near(life.second, kT + 1.55));
        QVERIFY(near(knowledge.first, kT + 0.45) && near(knowledge.second, kT + 1.95));

        scene.apply(inputsAt(6), kT + 10);
        scene.apply(inputsAt(7), kT + 20);
        const QList<TimedValue> &flowers = scene.timeline().flowers();
        QCOMPARE(flowers.size(), 24);
        for (qsizetype i = 0; i < flowers.size(); ++i)
            QVERIFY(near(spanOf(flowers[i]).first, kT + 20 + 0.05 * double(i)));
        // The last of the 24 flowers waits 23 * 0.05 = 1.15 and grows for 1.5, which makes 2.65.
        QVERIFY(near(spanOf(flowers.back()).second, kT + 20 + 2.65));
        const auto shown = scene.valuesAt(kT + 22.4);
        const auto &v = static_cast<const EdenValues &>(*shown);
        // This value arrives at 2.4, while the last flower is still growing until 2.65, so it does
        // not mean that all flowers are at full size.
        QCOMPARE(v.complete, 1.0);
        QVERIFY(static_cast<const EdenValues &>(*scene.valuesAt(kT + 22.3)).complete < 1);
    }

    void settledAtTheLastBeatIsWhole()
    {
        const EdenScene scene;
        const auto shown = scene.settled({SceneState{7, {}, 7}, true});
        const auto &v = static_cast<const EdenValues &>(*shown);
        QCOMPARE(
            (QList<double>{v.warmth, v.sun, v.sunLift, v.green, v.mist, v.plants, v.moteGold, v.river, v.riverAlpha,
                           v.trees, v.treeOfLife, v.treeOfKnowledge, v.birds, v.complete, v.wordProgress()}),
            (QList<double>{0.92, 1, -60, 1, 0.5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
        QCOMPARE(v.farPlants, QList<double>(8, 1.0));
        QCOMPARE(v.nearPlants, QList<double>(17, 1.0));
        QCOMPARE(v.flowers, QList<double>(24, 1.0));
    }

    void repeatedInputsRestartNothing()
    {
        EdenScene scene;
        scene.apply(inputsAt(2), kT);
        const double mid = static_cast<const EdenValues &>(*scene.valuesAt(kT + 1)).green;
        const auto cached = scene.valuesAt(kT + 1);
        // Compares pointers, so the same object must come back, not just an equal one. Holding it
        // also keeps its address in use, so a recomputed object cannot be mistaken for it.
        QCOMPARE(scene.valuesAt(kT + 1), cached);
        scene.apply(inputsAt(2), kT + 1);
        QVERIFY(scene.valuesAt(kT + 1) != cached); // recomputed, to the same value
        QCOMPARE(static_cast<const EdenValues &>(*scene.valuesAt(kT + 1)).green, mid);
        // This is the check that catches a restart. A move begun again from the shown value would
        // still read mid at kT + 1, but would settle at kT + 3.6.
        QCOMPARE(scene.landSettledAt(), kT + 2.6);
        // Two beats at once retarget both at the same moment.
        scene.apply(inputsAt(4, {3, 4}), kT + 1);
        const auto shown = scene.valuesAt(kT + 1);
        const auto &v = static_cast<const EdenValues &>(*shown);
        QCOMPARE(v.green, mid);
        // The first far plant has no delay, so its start is the time of the apply() itself.
        QVERIFY(near(spanOf(scene.timeline().farPlants().front()).first, kT + 1));
        QVERIFY(v.plantsFaded && v.riverFaded);
    }

    void plainColourRebuildsTheSkyOnce()
    {
        EdenScene scene;
        EdenShaders &shaders = scene.shaders();
        (void)shaders.sky();
        (void)shaders.warm();
        // The gradients are kept after their first use, and this counts how often one was made:
        // one sky and one warm light.
        QCOMPARE(shaders.builds(), 2);
        // Setting the colour already in use must not discard the kept gradients.
        shaders.usePlain(kScenePaperColor);
        (void)shaders.sky();
        QCOMPARE(shaders.builds(), 2);
        shaders.usePlain(0xFF101820);
        QCOMPARE(shaders.sky().colors().front(), 0xFF101820u);
        QCOMPARE(shaders.sky().colors().back(), 0xFFE6D6BDu); // the horizon keeps its sand
        QCOMPARE(shaders.warm().colors().back(), withAlpha(0xFF101820, 0));
        // The sky was read twice and the warm light once since the new colour, yet the count rises
        // only from 2 to 4: one rebuild for each.
        QCOMPARE(shaders.builds(), 4);
        // The back layer hands the frame's page colour on.
        SceneFrame frame = scene_pictures::designFrame(1);
        frame.plain = 0xFF203040;
        (void)layerOf(scene, SceneLayer::back, *scene.settled(inputsAt(0)), frame, 1);
        QCOMPARE(shaders.plain(), 0xFF203040u);
    }

    void theRiverUnrollsFromItsSource()
    {
        EdenScene scene;
        // Before beat 4 there is no river.
        const EdenValues dry = valuesWith([](EdenFields &) {}, 3);
        QVERIFY(isClear(scene_pictures::paintedDesign(1, [&](QPainter &p) { paintEdenRiverBody(p, scene, dry); })));
        QVERIFY(isClear(scene_pictures::paintedDesign(
            1, [&](QPainter &p) { paintEdenGlints(p, scene_pictures::designFrame(1), dry, scene.faded()); })));

        // Half unrolled: squashed into the upper half of its height below the source.
        const EdenValues half = valuesWith([](EdenFields &f) { f.river = 0.5; });
        // The river runs from 683.6 to 961.3 in design units, so half of it ends at 683.6 + 138.85
        // = 822.45. The check allows one more row for partly covered edge pixels.
        const double halfway = 683.6 + (961.3 - 683.6) / 2;
        const auto body =
            paintedRows(scene_pictures::paintedDesign(1, [&](QPainter &p) { paintEdenRiverBody(p, scene, half); }));
        const auto glints = paintedRows(scene_pictures::paintedDesign(
            1, [&](QPainter &p) { paintEdenGlints(p, scene_pictures::designFrame(1), half, scene.faded()); }));
        for (const auto &[top, bottom] : {body, glints}) {
            QVERIFY(top >= 683);
            QVERIFY(bottom <= halfway + 1);
            // Turns down a river drawn much too short, which the upper limit alone would accept.
            QVERIFY(bottom > 760);
        }
        const EdenValues full = valuesWith([](EdenFields &) {});
        QVERIFY(paintedRows(scene_pictures::paintedDesign(1, [&](QPainter &p) {
                    paintEdenRiverBody(p, scene, full);
                })).second > 920);
    }

    void aMissedRiverIsFadedAndHalfStrong()
    {
        EdenScene scene;
        const EdenValues missed = static_cast<const EdenValues &>(*scene.settled(inputsAt(7, {4})));
        QCOMPARE(missed.riverAlpha, 0.5);
        QVERIFY(missed.riverFaded);
        const QImage body =
            scene_pictures::paintedDesign(1, [&](QPainter &p) { paintEdenRiverBody(p, scene, missed); });
        // Half of 255 is 127.5, hence 128 give or take 1. The point has to lie inside the water,
        // since a softened edge would lower the alpha.
        QVERIFY(std::abs(qAlpha(body.pixel(212, 740)) - 128) <= 1);
        // Through the faded palette the blue-green water turns grey.
        const QColor water = QColor::fromRgba(body.pixel(212, 740));
        const QImage bright = scene_pictures::paintedDesign(
            1, [&](QPainter &p) { paintEdenRiverBody(p, scene, valuesWith([](EdenFields &) {})); });
        const QColor clear = QColor::fromRgba(bright.pixel(212, 740));
        // Saturation compares the channels with one another, so alpha multiplied into them leaves
        // it unchanged apart from rounding. The drop comes from the palette.
        QVERIFY(water.hsvSaturation() < clear.hsvSaturation());

        // The glints: faded white at 0.4 and 0.275 of full alpha, drawn large enough to be whole.
        const QImage glints = scene_pictures::paintedDesign(3, [&](QPainter &p) {
            // The glints are painted directly here, not through paintLayer(), so the test has to
            // set the design transform itself at this scale.
            scene_pictures::designFrame(3).transform.applyTo(p);
            paintEdenGlints(p, scene_pictures::designFrame(3), missed, scene.faded());
        });
        // 0.4 * 255 is 102, and 0.275 * 255 is about 70.
        QVERIFY(hasAlphaNear(glints, 102));
        QVERIFY(hasAlphaNear(glints, 70));
        // One set over the other gives 0.4 + 0.6 * 0.275 = 0.565, about 144 of 255, so the limit
        // leaves 3 for rounding.
        QVERIFY(maxAlpha(glints) <= 147); // the two sets over each other at most
        const QRgb any = [&] {
            for (int y = 0; y < glints.height(); ++y)
                for (int x = 0; x < glints.width(); ++x)
                    if (std::abs(qAlpha(glints.pixel(x, y)) - 102) <= 2)
                        return glints.pixel(x, y);
            // If nothing matches, this transparent black fails the check for white below.
            return QRgb(0);
        }();
        // The pixel holds channels already multiplied by alpha: white at alpha 102 is stored as
        // 102, 102, 102. Only dividing the alpha out brings back 255.
        const QColor white = QColor::fromRgba(qUnpremultiply(any));
        QVERIFY(white.red() >= 250 && white.green() >= 250 && white.blue() >= 250);
    }

    void stillFramesStandStill()
    {
        EdenScene scene;
        const EdenValues values = valuesWith([](EdenFields &f) { f.mist = 0; });
        // Glints at phase 0 whatever the time.
        QCOMPARE(layerOf(scene, SceneLayer::front, values, scene_pictures::designFrame(1, false, 0), 1),
                 layerOf(scene, SceneLayer::front, values, scene_pictures::designFrame(1, false, 3.3), 1));
        // Moving, the glints slide.
        QVERIFY(layerOf(scene, SceneLayer::front, values, scene_pictures::designFrame(1, true, 1), 1) !=
                layerOf(scene, SceneLayer::front, values, scene_pictures::designFrame(1, true, 2), 1));
        // Without the river, a still front shows neither motes nor birds; a moving one does.
        const EdenValues noRiver = valuesWith([](EdenFields &f) {
            f.mist = 0;
            f.river = 0;
        });
        QVERIFY(isClear(layerOf(scene, SceneLayer::front, noRiver, scene_pictures::designFrame(1, false, 14), 1)));
        QVERIFY(!isClear(layerOf(scene, SceneLayer::front, noRiver, scene_pictures::designFrame(1, true, 14), 1)));

        // The life glow: a steady 0.55 of its 0.8 core alpha while still, pulsing while moving.
        const QImage glow = layerOf(scene, SceneLayer::glow, values, scene_pictures::designFrame(1), 1);
        QCOMPARE(glow, layerOf(scene, SceneLayer::glow, values, scene_pictures::designFrame(1, false, 2.5), 1));
        // 0.8 * 0.55 * 255 is 112.2, so about 112 is expected in the core of the glow.
        QVERIFY(std::abs(qAlpha(glow.pixel(168, 624)) - qRound(0.8 * 0.55 * 255)) <= 2);
        // The moment matters: at 2.5 the pulse stands well above its still level. Where it crosses
        // 0.55, moving and still would look alike.
        QVERIFY(qAlpha(layerOf(scene, SceneLayer::glow, values, scene_pictures::designFrame(1, true, 2.5), 1)
                           .pixel(168, 624)) > qAlpha(glow.pixel(168, 624)) + 20);
        // The common strength of the trees scales the glow too: 112.2 halved is about 56.
        const EdenValues halfTrees = valuesWith([](EdenFields &f) { f.trees = 0.5; });
        QVERIFY(
            std::abs(
                qAlpha(layerOf(scene, SceneLayer::glow, halfTrees, scene_pictures::designFrame(1), 1).pixel(168, 624)) -
                qRound(0.8 * 0.55 * 0.5 * 255)) <= 2);
        // No tree of life yet: no glow.
        const EdenValues noTree = valuesWith([](EdenFields &f) { f.treeOfLife = 0; });
        QVERIFY(isClear(layerOf(scene, SceneLayer::glow, noTree, scene_pictures::designFrame(1, true, 2.5), 1)));
    }

    void halfStrongTreesFadeAsOnePicture()
    {
        EdenScene scene;
        const QImage whole = scene_pictures::paintedDesign(2, [&](QPainter &p) {
            scene_pictures::designFrame(2).transform.applyTo(p);
            _paintTrees(p, scene, valuesWith([](EdenFields &) {}));
        });
        const QImage half = scene_pictures::paintedDesign(2, [&](QPainter &p) {
            scene_pictures::designFrame(2).transform.applyTo(p);
            _paintTrees(p, scene, valuesWith([](EdenFields &f) { f.trees = 0.5; }));
        });
        QCOMPARE(maxAlpha(whole), 255);
        // Shape by shape, the canopy's overlaps would stand out at three quarters.
        QVERIFY(std::abs(maxAlpha(half) - 128) <= 1);
        // Points are in design units and doubled, because the picture is drawn at scale 2.
        QVERIFY(std::abs(qAlpha(half.pixel(2 * 168, 2 * 628)) - 128) <= 1);
        QVERIFY(std::abs(qAlpha(half.pixel(2 * 262, 2 * 627)) - 128) <= 1);
        // The trees never show the glow disc: above the canopy, at the disc's top, nothing.
        QCOMPARE(qAlpha(whole.pixel(2 * 168, 2 * 576)), 0);
        // Nothing at all without trees.
        QVERIFY(isClear(scene_pictures::paintedDesign(
            2, [&](QPainter &p) { _paintTrees(p, scene, valuesWith([](EdenFields &f) { f.trees = 0; })); })));
    }
};

LECTORIO_TEST(EdenSceneTest)

} // namespace eden_scene_test

#include "eden_scene_test.moc"
