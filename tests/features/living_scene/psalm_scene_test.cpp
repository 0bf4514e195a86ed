/*
 * Checks the psalm scene at three depths: its values over time, its layers painted from given
 * values, and the single painters for sheep, reeds, ripples and motes. Timing tests apply inputs
 * at a clock time and then ask for the values at later times, so apply has to come first. Picture
 * tests skip the timeline: fieldsAt gives the goals of a beat, a test changes one field, and
 * layerOf paints the result. Comparing two such pictures shows what that one field draws.
 */
#include "features/living_scene/presentation/scenes/psalm/psalm_life.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_paint.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_scene.h"
#include "scene_pictures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTest>

#include <functional>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace psalm_scene_test {

using scene_pictures::inputsAt;
using scene_pictures::isClear;
using scene_pictures::paintedBounds;

// The clock time, in seconds, of the change under test. It lies far enough from 0 that a beat
// applied at 0 has finished moving by then.
constexpr double kT = 100;

// Paints one layer from the given fields without applying anything to the scene. At a scale of
// one, a pixel coordinate is also a design coordinate, which the pixel checks below rely on.
QImage layerOf(PsalmScene &scene, SceneLayer layer, const PsalmFields &fields, const SceneFrame &frame)
{
    return scene_pictures::paintedDesign(1,
                                         [&](QPainter &p) { scene.paintLayer(layer, p, PsalmValues(fields), frame); });
}

// The end values of a beat, taken straight from the targets with no transition.
PsalmFields fieldsAt(int beat, QSet<int> missed = {})
{
    return PsalmTargets(inputsAt(beat, std::move(missed)).state, false).toFields();
}

// The reference points into the shared values, so they have to stay alive while it is read. The
// cast is unchecked and holds because the values come from a PsalmScene.
const PsalmFields &fieldsOf(const std::shared_ptr<const SceneValues> &values)
{
    return static_cast<const PsalmValues &>(*values);
}

// For sums such as start plus delay, which floating point may not hit exactly. The limit is
// strict: a difference equal to it fails.
bool near(double a, double b, double within = 1e-9)
{
    return std::abs(a - b) < within;
}

class PsalmSceneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aNewPastureRestsInTheEvening()
    {
        PsalmScene scene;
        scene.apply(inputsAt(0), kT);
        // Nothing is in transition in a new scene, so the land counts as settled long before kT.
        QCOMPARE(scene.landSettledAt(), kSceneLongAgo);
        const auto shown = scene.valuesAt(kT);
        const PsalmFields &v = fieldsOf(shown);
        // Fields that are not set here must keep their defaults, as the whole struct is compared.
        PsalmFields expected;
        expected.glow = 0.16;
        expected.flockTone = 1;
        expected.mist = 0.95;
        QCOMPARE(v, expected);
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 5)), expected);
    }

    // A wrong answer still brings the light and the green, but weaker: glow 0.5 instead of 0.92
    // and pasture 0.38 instead of 1.
    void theFirstBeatGreensThePasture_data()
    {
        QTest::addColumn<bool>("missed");
        QTest::addColumn<double>("glow");
        QTest::addColumn<double>("pasture");
        QTest::newRow("right") << false << 0.92 << 1.0;
        QTest::newRow("wrong") << true << 0.5 << 0.38;
    }

    void theFirstBeatGreensThePasture()
    {
        QFETCH(bool, missed);
        QFETCH(double, glow);
        QFETCH(double, pasture);
        PsalmScene scene;
        scene.apply(inputsAt(1, missed ? QSet<int>{1} : QSet<int>{}), kT);
        QCOMPARE(scene.landSettledAt(), kT + 2.6);
        // The change starts from the evening values even though beat 0 was never applied to this
        // scene.
        QCOMPARE(fieldsOf(scene.valuesAt(kT)).glow, 0.16);
        // At 2.5 of 2.6 seconds the goal must not be reached yet, which pins the length of the
        // transition from below.
        QVERIFY(fieldsOf(scene.valuesAt(kT + 2.5)).pasture < pasture);
        const auto shown = scene.valuesAt(kT + 2.6);
        const PsalmFields &v = fieldsOf(shown);
        QCOMPARE(v.glow, glow);
        QCOMPARE(v.pasture, pasture);
        // The faded flags follow the missed beat, separately from the weaker values.
        QCOMPARE(v.glowFaded, missed);
        QCOMPARE(v.pastureFaded, missed);
    }

    void theFlockIsLedInOneAfterAnother()
    {
        PsalmScene scene;
        // Beat 2 is put in place long before, so that beat 3 at kT moves the flock from a settled
        // state.
        scene.apply(inputsAt(2), 0);
        scene.apply(inputsAt(3), kT);
        const QList<TimedValue> &sheep = scene.timeline().sheep();
        // The first four sheep follow each other by 0.1 s, then comes a longer gap of 0.15 s
        // before the last three.
        const QList<double> delays{0, 0.1, 0.2, 0.3, 0.45, 0.55, 0.65};
        for (qsizetype i = 0; i < sheep.size(); ++i) {
            QVERIFY(near(sheep[i].start + sheep[i].delay, kT + delays[i]));
            // A sheep takes 1.5 s from its own start, so the last one ends at 0.65 + 1.5 = 2.15 s.
            QVERIFY(near(sheep[i].endTime(), kT + delays[i] + 1.5));
            // Each passes about 1.03 before settling.
            QVERIFY(std::abs(sheep[i].at(kT + delays[i] + 0.69 * 1.5) - 1.03) < 0.01);
        }
        QVERIFY(fieldsOf(scene.valuesAt(kT + 0.01)).sheep[0] > 0);
        // The last sheep's delay has just run out, so it is still at 0 while the first is well on
        // its way.
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 0.65)).sheep[6], 0.0);
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 2.15)).sheep[6], 1.0);

        // Missed: full-size sheep in half their colours.
        PsalmScene missed;
        missed.apply(inputsAt(3, {3}), kT);
        const PsalmFields &v = fieldsOf(missed.valuesAt(kT + 3));
        QCOMPARE(v.sheep, QList<double>(7, 1.0));
        QCOMPARE(v.flockTone, 0.5);
        QVERIFY(v.flockFaded);
    }

    void missedBeatsLeaveTheirPartHalfStrong()
    {
        const PsalmFields path = fieldsAt(4, {4});
        // A missed path still unrolls to its full length; only its opacity is halved.
        QCOMPARE(path.pathProgress, 1.0);
        QCOMPARE(path.pathAlpha, 0.5);
        QVERIFY(path.pathFaded);
        // The motes are the exception: when beat 6 is missed they stay away altogether.
        QCOMPARE(fieldsAt(6, {6}).motes, 0.0);
        QCOMPARE(fieldsAt(6).motes, 1.0);
        // The mist thins rather than grows. It falls from 0.95 to 0.5 when beat 5 is right, and
        // stops at 0.75 when it is missed.
        QCOMPARE(fieldsAt(5, {5}).mist, 0.75);

        PsalmScene scene;
        scene.apply(inputsAt(4), 0);
        scene.apply(inputsAt(5), kT);
        QCOMPARE(fieldsOf(scene.valuesAt(kT)).mist, 0.95);
        // The mist takes 3 s to fall, so shortly before that it must still be above its goal.
        QVERIFY(fieldsOf(scene.valuesAt(kT + 2.9)).mist > 0.5);
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 3)).mist, 0.5);
    }

    void settledAtTheLastBeatIsWhole()
    {
        const PsalmScene scene;
        // settled gives the end values without apply or a clock, on a const scene.
        const auto shown = scene.settled(inputsAt(7));
        const PsalmFields &v = fieldsOf(shown);
        QCOMPARE((QList<double>{v.glow, v.pasture, v.waters, v.flockTone, v.pathProgress, v.pathAlpha, v.motes, v.house,
                                v.mist}),
                 (QList<double>{0.92, 1, 1, 1, 1, 1, 1, 1, 0.5}));
        QCOMPARE(v.sheep, QList<double>(7, 1.0));
    }

    void repeatedInputsRestartNothing()
    {
        PsalmScene scene;
        scene.apply(inputsAt(1), kT);
        const auto cached = scene.valuesAt(kT + 1);
        // Asking twice for the same moment returns the same object, not merely equal values.
        QCOMPARE(scene.valuesAt(kT + 1), cached);
        scene.apply(inputsAt(1), kT + 1);
        // apply drops the cached values even when the inputs repeat. The old pointer is still held
        // here, so a new object cannot reuse its address and the comparison is reliable.
        QVERIFY(scene.valuesAt(kT + 1) != cached);
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 1)).pasture, fieldsOf(cached).pasture);
        // A restarted transition would settle at kT + 3.6 instead.
        QCOMPARE(scene.landSettledAt(), kT + 2.6);
    }

    void theSkyIsRebuiltOnlyForANewPage()
    {
        PsalmShaders shaders;
        const LinearSpec *sky = &shaders.sky();
        const auto built = sky->build();
        // Setting the page colour already in use must leave the built sky as it was.
        shaders.usePlain(kScenePaperColor);
        QCOMPARE(shaders.sky().build(), built);
        // With its own page colour the middle bands are unchanged.
        QCOMPARE(shaders.sky().colors().mid(2, 2), (QList<quint32>{0xFFF5E8DB, 0xFFF2DBCB}));
        shaders.usePlain(0xFF202830);
        // The page colour goes into the first band so that the sky meets the page, while the last
        // band keeps its own colour.
        QCOMPARE(shaders.sky().colors().front(), 0xFF202830u);
        QCOMPARE(shaders.sky().colors().back(), 0xFFEECFC0u);
        // The dry hills are their own colours at 45 % saturation.
        QCOMPARE(shaders.near.wet, (QList<quint32>{0xFFAEBB8C, 0xFF91A472}));
        QCOMPARE(shaders.near.dry.front(), saturate(0xFFAEBB8C, 0.45));
    }

    void theFirstBeatDrawsOnlyTheDryPasture()
    {
        PsalmScene scene;
        const PsalmFields rest = fieldsAt(0);
        // A frame in motion, so that the empty glow layer is not merely the result of standing
        // still.
        const SceneFrame moving = scene_pictures::designFrame(1, true, 4);
        // No ripples, reeds or far sheep.
        QVERIFY(isClear(layerOf(scene, SceneLayer::glow, rest, moving)));
        // No pond: the still waters would change land A at the pond's middle.
        PsalmFields pond = rest;
        pond.waters = 1;
        // The two sets of fields differ in the waters alone, so a changed pixel can come from
        // nothing else.
        QVERIFY(layerOf(scene, SceneLayer::landA, rest, moving).pixel(214, 730) !=
                layerOf(scene, SceneLayer::landA, pond, moving).pixel(214, 730));
        // No path: land B's pixels above the near hill are empty.
        QVERIFY(paintedBounds(layerOf(scene, SceneLayer::landB, rest, moving)).top() >= 760);
        // In front: the haze and the corner reeds only.
        PsalmFields noHaze = rest;
        // Without mist the haze is gone, and what remains must lie in the bottom strip of the 932
        // high design, from y 900 down.
        noHaze.mist = 0;
        const QRect front = paintedBounds(layerOf(scene, SceneLayer::front, noHaze, scene_pictures::designFrame(1)));
        QVERIFY(front.top() >= 900);
        QVERIFY(!isClear(layerOf(scene, SceneLayer::front, rest, scene_pictures::designFrame(1))));
    }

    void stillTheSunGlowStandsAtItsPeak()
    {
        PsalmScene scene;
        const PsalmFields v = fieldsAt(3);
        // A still frame must ignore its time of 2 s and show the peak, which is why it is compared
        // with a moving one at 4.5 s.
        const QImage still = layerOf(scene, SceneLayer::back, v, scene_pictures::designFrame(1, false, 2));
        // The breathing peaks half-way through its 9 s: 1.06 times the radius at full strength.
        QCOMPARE(still, layerOf(scene, SceneLayer::back, v, scene_pictures::designFrame(1, true, 4.5)));
        QVERIFY(still != layerOf(scene, SceneLayer::back, v, scene_pictures::designFrame(1, true, 0)));
    }

    void thePathUnrollsFromTheBottom()
    {
        const QList<QPointF> &path = psalmPathPolygon();
        QCOMPARE(path.size(), 98);
        const QRectF bounds = QPolygonF(path).boundingRect();
        QVERIFY(near(bounds.left(), 203.1, 1e-6) && near(bounds.right(), 263.8, 1e-6));
        QVERIFY(near(bounds.top(), 773.0, 1e-6) && near(bounds.bottom(), 942.7, 1e-6));
        // The outline starts at the bottom right, climbs the right edge to the top at y 773 and
        // comes down the left edge, so its first and last points are the two bottom ends.
        QCOMPARE(path.front(), QPointF(250.7, 937.3));
        QCOMPARE(path.back(), QPointF(225.3, 942.7));
        // Points along both edges, in outline order. A missing one is printed by its coordinates.
        for (const QPointF telling :
             {QPointF(241.5, 905.3), QPointF(263.8, 864.1), QPointF(248.0, 829.2), QPointF(208.7, 789.8),
              QPointF(215.7, 775.0), QPointF(212.3, 773.0), QPointF(211.5, 774.3), QPointF(203.1, 789.3),
              QPointF(224.8, 820.9), QPointF(249.2, 860.8), QPointF(221.0, 911.3)})
            QVERIFY2(path.contains(telling), qPrintable(QStringLiteral("%1,%2").arg(telling.x()).arg(telling.y())));
        // Half-way is the middle of the path's height: (773.0 + 942.7) / 2 = 857.85.
        QCOMPARE(psalmPathClipTop(0.5), 857.85);

        PsalmScene scene;
        PsalmFields half = fieldsAt(7);
        half.pathProgress = 0.5;
        PsalmFields bare = half;
        bare.pathProgress = 0;
        // The near hill is painted in both pictures, so the path is found by comparing them rather
        // than by looking for painted pixels.
        const QImage with = layerOf(scene, SceneLayer::landB, half, scene_pictures::designFrame(1));
        const QImage without = layerOf(scene, SceneLayer::landB, bare, scene_pictures::designFrame(1));
        // Starts at the picture's height, so finding no difference fails the check below. The
        // columns 200 to 265 cover the path's whole width, 203.1 to 263.8.
        int top = 932;
        for (int y = 0; y < 932; ++y)
            for (int x = 200; x < 266; ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    top = std::min(top, y);
        // The clip at 857.85 cuts through row 857, so the first changed row is that one or
        // slightly below it.
        QVERIFY(top >= 857 && top <= 860);
    }

    void theHouseAndPondFollowTheirValues()
    {
        PsalmScene scene;
        PsalmShaders &s = scene.shaders();
        PsalmFields v = fieldsAt(7);
        v.house = 0;
        // Neither house nor rays.
        const QImage none =
            scene_pictures::paintedDesign(1, [&](QPainter &p) { _paintHouse(p, s, PsalmValues(v), scene.faded()); });
        QVERIFY(isClear(none));
        PsalmFields raysOff = v;
        PsalmFields raysOn = v;
        raysOn.house = 1;
        // The rays belong to the back layer but depend on the house value, so this one field has
        // to change that layer too.
        QVERIFY(layerOf(scene, SceneLayer::back, raysOff, scene_pictures::designFrame(1)) !=
                layerOf(scene, SceneLayer::back, raysOn, scene_pictures::designFrame(1)));
        // The sun's glint lies over the pond at 0xD9 of full alpha: beside it, at the same height, the bare pond.
        const PsalmFields waters = fieldsAt(7);
        const QImage land = layerOf(scene, SceneLayer::landA, waters, scene_pictures::designFrame(1));
        const QRgb pond = land.pixel(334, 727);
        // The expected glint is the pond colour beside it mixed with the light at 217 / 255, about
        // 0.85. Each channel may be 2 off for rounding and for shading between the two places.
        const QRgb expected = mixColor(pond, 0xFFFBE3C6, 0xD9 / 255.0);
        const QRgb glint = land.pixel(300, 727);
        QVERIFY(std::abs(qRed(glint) - qRed(expected)) <= 2 && std::abs(qGreen(glint) - qGreen(expected)) <= 2 &&
                std::abs(qBlue(glint) - qBlue(expected)) <= 2);
    }

    void aSheepGrowsAboutItsFeet()
    {
        const Sheep &sheep = psalmFlock()[3];
        // Painted at a scale of two, so pixel positions are twice the design coordinates. growth
        // sets the size, materialise how far the colours have come from the grass tint.
        const auto boundsAt = [&](double growth, double materialise = 1) {
            return scene_pictures::paintedDesign(2, [&](QPainter &p) {
                scene_pictures::designFrame(2).transform.applyTo(p);
                paintSheep(p, sheep, nullptr, 6, growth, materialise);
            });
        };
        QVERIFY(isClear(boundsAt(0)));
        // A growth below zero must draw nothing either, rather than a mirrored sheep.
        QVERIFY(isClear(boundsAt(-1)));
        const QRect whole = paintedBounds(boundsAt(1));
        const QRect grown = paintedBounds(boundsAt(1.03));
        // The feet lie 10.5 units below the sheep's y, times its own scale and the picture's scale
        // of two.
        const double feet = 2 * (sheep.y + 10.5 * sheep.scale);
        QVERIFY(std::abs(grown.width() / double(whole.width()) - 1.03) < 0.015);
        // The feet stay where they are.
        QVERIFY(std::abs(grown.bottom() - whole.bottom()) <= 1);
        QVERIFY(whole.bottom() <= feet + 4);
        // Half materialised: halfway between the grass tint and the wool.
        const QImage half = boundsAt(1, 0.5);
        const QPoint wool(qRound(2 * sheep.x), qRound(2 * sheep.y));
        const QColor got = QColor::fromRgba(half.pixel(wool));
        // At one half, red is (160 + 250) / 2 = 205 and green (176 + 246) / 2 = 211.
        const QColor expected = QColor::fromRgba(mixColor(0xFFA0B07F, 0xFFFAF6EC, 0.5));
        QVERIFY(std::abs(got.red() - expected.red()) <= 1 && std::abs(got.green() - expected.green()) <= 1);
    }

    void headsGrazeInTheMiddleOfTheirCycle()
    {
        const Sheep standing = psalmFlock()[0];
        const Sheep lying = psalmFlock()[4];
        QCOMPARE(sheepHeadAngle(standing, scene_pictures::designFrame(1)), 6.0);
        QCOMPARE(sheepHeadAngle(lying, scene_pictures::designFrame(1)), 1.0);
        // Picks a moment by its place in the sheep's own cycle, so the checks hold for whatever
        // phase and period that sheep has.
        const auto at = [&](const Sheep &sheep, double fraction, int cycle = 0) {
            return sheepHeadAngle(
                sheep, scene_pictures::designFrame(1, true, sheep.phase + sheep.period * (cycle + fraction)));
        };
        // The head moves between about 0.34 and 0.66 of the cycle and rests outside that span,
        // first at 0 and then at 28. One cycle lowers it and the next lifts it, so the whole
        // movement takes two.
        for (const double still : {0.0, 0.1, 0.34})
            QCOMPARE(at(standing, still), 0.0);
        for (const double still : {0.66, 0.9})
            QCOMPARE(at(standing, still), 28.0);
        QVERIFY(at(standing, 0.5) > 0 && at(standing, 0.5) < 28);
        QCOMPARE(at(standing, 0.2, 1), 28.0); // the next cycle raises it back
        QCOMPARE(at(standing, 0.7, 1), 0.0);
        // A lying sheep moves between -4 and 6, and its still angle of 1 is the middle of that
        // range. The standing sheep's still angle of 6 is not the middle of its 0 to 28.
        QCOMPARE(at(lying, 0), -4.0);
        QCOMPARE(at(lying, 0.5), 1.0);
        QCOMPARE(at(lying, 0, 1), 6.0); // and back the next
    }

    void theFlockSplitsFarAndNear()
    {
        // Lets one sheep grow and leaves the rest at 0, which draws nothing, so a painted picture
        // means this sheep belongs to the requested half.
        const auto drawn = [&](bool far, int only) {
            QList<double> growth(7, 0.0);
            growth[only] = 1;
            return !isClear(scene_pictures::paintedDesign(
                1, [&](QPainter &p) { paintFlock(p, scene_pictures::designFrame(1), growth, nullptr, far, 1); }));
        };
        for (int i = 0; i < 7; ++i) {
            // Sheep 0 to 2 are far and 3 to 6 near. Checking both halves for a sheep proves that
            // it is painted once, neither twice nor not at all.
            QCOMPARE(drawn(true, i), i <= 2);
            QCOMPARE(drawn(false, i), i >= 3);
        }
    }

    void pondReedsFadeWithAPalette()
    {
        const FadedColors faded(0.12);
        const auto reeds = [&](const FadedColors *palette) {
            return scene_pictures::paintedDesign(3, [&](QPainter &p) {
                scene_pictures::designFrame(3).transform.applyTo(p);
                paintReeds(p, scene_pictures::designFrame(3), psalmPondReeds(), palette, 1);
            });
        };
        const QImage own = reeds(nullptr);
        const QImage grey = reeds(&faded);
        QVERIFY(!isClear(own));
        // A point on a reed stem at design 88, 718, enlarged three times so that the pixel lies
        // fully inside the stem and has its exact colour.
        const QPoint stem(3 * 88, 3 * 718);
        QCOMPARE(own.pixel(stem), QColor::fromRgba(0xFF8C9A6A).rgba());
        QVERIFY(QColor::fromRgba(grey.pixel(stem)).hsvSaturation() < QColor::fromRgba(own.pixel(stem)).hsvSaturation());
        // Still, they stand upright whatever the time; moving, they sway.
        QCOMPARE(scene_pictures::paintedDesign(3,
                                               [&](QPainter &p) {
                                                   scene_pictures::designFrame(3).transform.applyTo(p);
                                                   // The time alone differs from the first picture, so
                                                   // the two must match exactly.
                                                   paintReeds(p, scene_pictures::designFrame(3, false, 1.3),
                                                              psalmPondReeds(), nullptr, 1);
                                               }),
                 own);
        QVERIFY(scene_pictures::paintedDesign(3, [&](QPainter &p) {
                    scene_pictures::designFrame(3).transform.applyTo(p);
                    paintReeds(p, scene_pictures::designFrame(3, true, 1.3), psalmPondReeds(), nullptr, 1);
                }) != own);
    }

    void ripplesRestAtTheirMiddleWhenStill()
    {
        const QImage still = scene_pictures::paintedDesign(3, [&](QPainter &p) {
            scene_pictures::designFrame(3).transform.applyTo(p);
            paintRipples(p, scene_pictures::designFrame(3), 1);
        });
        // The first ripple runs from 112 to 152 at y 727: its middle drawn at (0.25 + 0.3) × 0.8.
        QVERIFY(std::abs(qAlpha(still.pixel(3 * 132, 3 * 727)) - qRound(0.55 * 0.8 * 255)) <= 2);
        // The last argument is the strength of the water, and 0 leaves no trace.
        QVERIFY(isClear(scene_pictures::paintedDesign(
            1, [&](QPainter &p) { paintRipples(p, scene_pictures::designFrame(1), 0); })));
    }

    void warmMotesRiseAndFade()
    {
        // A mote's strength over its life from 0 to 1: it rises from nothing to 0.9 at one fifth,
        // then sinks back to almost nothing just before the end, so it can start again without a
        // visible jump.
        QCOMPARE(warmMoteLife(0), 0.0);
        QCOMPARE(warmMoteLife(0.2), 0.9);
        QVERIFY(warmMoteLife(0.999999) < 1e-5);
        QVERIFY(warmMoteLife(0.6) > 0 && warmMoteLife(0.6) < 0.9);
        // Motes need both motion and strength. The still frame draws none at full strength, and
        // the moving frame draws none at strength 0.
        QVERIFY(isClear(scene_pictures::paintedDesign(
            1, [&](QPainter &p) { paintWarmMotes(p, scene_pictures::designFrame(1), 1); })));
        QVERIFY(isClear(scene_pictures::paintedDesign(
            1, [&](QPainter &p) { paintWarmMotes(p, scene_pictures::designFrame(1, true, 3), 0); })));
        // With both conditions met they appear, so the two empty pictures above are not due to a
        // painter that draws nothing.
        QVERIFY(!isClear(scene_pictures::paintedDesign(
            1, [&](QPainter &p) { paintWarmMotes(p, scene_pictures::designFrame(1, true, 3), 1); })));
    }
};

LECTORIO_TEST(PsalmSceneTest)

} // namespace psalm_scene_test

#include "psalm_scene_test.moc"
