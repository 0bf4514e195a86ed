/*
 * Checks a sea scene at three levels: the targets worked out from the beat and the missed beats,
 * the moves towards them over time, and the painted pixels. ExodusTargets turns a state into plain
 * fields, apply() starts the moves, valuesAt() reads them on the way and settled() gives their end
 * at once. The painting tests skip the clock: they take settled or target fields, change what they
 * need and pass them straight to paintLayer(). A picture then depends on the fields and the frame
 * alone, which lets tests compare two pictures that differ in one value.
 */
#include "features/living_scene/presentation/scenes/exodus/exodus_paint.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_scene.h"
#include "scene_pictures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace exodus_scene_test {

using scene_pictures::inputsAt;
using scene_pictures::isClear;

constexpr double kT = 100;

// Wraps the fields in a temporary ExodusValues that lives just for the paint call. A scale other
// than 1 has to be given twice, here and in the frame.
QImage layerOf(ExodusScene &scene, SceneLayer layer, const ExodusFields &fields, const SceneFrame &frame,
               double scale = 1)
{
    return scene_pictures::paintedDesign(scale,
                                         [&](QPainter &p) { scene.paintLayer(layer, p, ExodusValues(fields), frame); });
}

// Starts from the targets of the last beat with none missed, where the sea is fully parted and the
// wind, path glow and dawn are at 1.
ExodusFields fieldsWith(const std::function<void(ExodusFields &)> &change)
{
    ExodusFields fields = ExodusTargets(inputsAt(7).state, false);
    change(fields);
    return fields;
}

// The result points into the object that the pointer owns. With a temporary pointer it holds only
// to the end of the full expression; to keep it longer, keep the pointer or copy the fields.
const ExodusFields &fieldsOf(const std::shared_ptr<const SceneValues> &values)
{
    return static_cast<const ExodusValues &>(*values);
}

class ExodusSceneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Values in the expected list follow the order of the list built in the test, which compares
    // them by index.
    void targetsFollowTheBeats_data()
    {
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::addColumn<QList<double>>("expected"); // wind, parting, ground, crest, pathGlow, dawn
        QTest::newRow("beat 0") << 0 << QList<int>{} << QList<double>{0, 0, 0, 1, 0, 0};
        QTest::newRow("beat 1 missed") << 1 << QList<int>{1} << QList<double>{0.35, 0, 0, 1, 0, 0};
        QTest::newRow("beat 3") << 3 << QList<int>{} << QList<double>{1, 0.52, 0.55, 1, 0, 0};
        // Each missed beat from 2 to 5 takes 0.45 / 4 = 0.1125 off the crest, so four of them
        // leave 0.55 and one leaves 0.8875.
        QTest::newRow("beats 2 to 5 missed") << 5 << QList<int>{2, 3, 4, 5} << QList<double>{1, 0.90, 1.0, 0.55, 0, 0};
        // Misses at beats not yet reached change nothing: at beat 3 the crest stays at 1 although
        // 4 and 5 are listed.
        QTest::newRow("missed above the beat") << 3 << QList<int>{4, 5} << QList<double>{1, 0.52, 0.55, 1, 0, 0};
        QTest::newRow("one missed") << 4 << QList<int>{3} << QList<double>{1, 0.74, 0.80, 0.8875, 0, 0};
        // A miss here halves the path glow but leaves the crest at 1, as beat 6 is not one of
        // those that dim it.
        QTest::newRow("beat 6 missed") << 6 << QList<int>{6} << QList<double>{1, 0.95, 1, 1, 0.5, 0};
        QTest::newRow("beat 7 missed") << 7 << QList<int>{7} << QList<double>{1, 1, 1, 1, 1, 0.5};
    }

    void targetsFollowTheBeats()
    {
        QFETCH(int, beat);
        QFETCH(QList<int>, missed);
        QFETCH(QList<double>, expected);
        const SceneInputs in = inputsAt(beat, QSet<int>(missed.cbegin(), missed.cend()));
        const ExodusTargets t(in.state, false);
        const QList<double> got{t.wind, t.parting, t.ground, t.crest, t.pathGlow, t.dawn};
        for (qsizetype i = 0; i < got.size(); ++i)
            QVERIFY2(std::abs(got[i] - expected[i]) < 1e-12,
                     qPrintable(QStringLiteral("field %1: %2").arg(i).arg(got[i])));
        QCOMPARE(ExodusTargets::_crestDim(in.state), t.crest);
    }

    void aNewSeaRestsAndTheWindRises()
    {
        ExodusScene scene;
        scene.apply(inputsAt(0), 0);
        QCOMPARE(scene.landSettledAt(), kSceneLongAgo);
        // The crest strength is 1 even at rest. It is the parting of 0 that keeps the walls out of
        // sight.
        QCOMPARE(fieldsOf(scene.valuesAt(0)), (ExodusFields{0, 0, 0, 1, 0, 0, 0}));
        QCOMPARE(fieldsOf(scene.valuesAt(0)), fieldsOf(scene.valuesAt(50)));

        scene.apply(inputsAt(1), kT);
        QCOMPARE(scene.landSettledAt(), kSceneLongAgo); // the wind is only in the sky
        QCOMPARE(fieldsOf(scene.valuesAt(kT)).wind, 0.0);
        // Just short of the end the wind must still be rising, which together with the next check
        // pins its length at 2.
        QVERIFY(fieldsOf(scene.valuesAt(kT + 1.9)).wind < 1);
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 2)).wind, 1.0);

        scene.apply(inputsAt(2), kT + 10);
        // Parting and ground belong to the land and take 3, so a change at kT + 10 settles at kT +
        // 13.
        QCOMPARE(scene.landSettledAt(), kT + 13);
        // 0.14 is half of 0.28 and is passed after a third of the time, so an even, linear rise
        // would fail.
        QVERIFY(fieldsOf(scene.valuesAt(kT + 11)).parting > 0.14); // a fast rise
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 13)).parting, 0.28);
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 13)).ground, 0.30);

        // The word alone moves only the word.
        scene.apply({SceneState{2, {}, 2}, true}, kT + 20);
        QCOMPARE(scene.landSettledAt(), kT + 13);
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 22.4)).word, 1.0);
    }

    void repeatedInputsRestartNothing()
    {
        ExodusScene scene;
        scene.apply(inputsAt(3), kT);
        const auto cached = scene.valuesAt(kT + 1);
        QCOMPARE(scene.valuesAt(kT + 1), cached);
        const double mid = fieldsOf(cached).parting;
        scene.apply(inputsAt(3), kT + 1);
        QVERIFY(scene.valuesAt(kT + 1) != cached);
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 1)).parting, mid);
        // Catches a restart that the value alone would hide: a move begun again from mid would
        // read the same now but settle at kT + 4.
        QCOMPARE(scene.landSettledAt(), kT + 3);
        // A new target in mid-move continues from the value shown.
        scene.apply(inputsAt(4), kT + 1);
        QCOMPARE(fieldsOf(scene.valuesAt(kT + 1)).parting, mid);
        // A real change of target does get its full length of 3, counted from the apply() at kT +
        // 1.
        QCOMPARE(scene.landSettledAt(), kT + 4);
    }

    void settledAtTheLastBeatIsWhole()
    {
        const ExodusScene scene;
        // Needs no apply() first and works on a const scene, since the result follows from the
        // inputs alone.
        QCOMPARE(fieldsOf(scene.settled(inputsAt(7, {}, true))), (ExodusFields{1, 1, 1, 1, 1, 1, 1}));
    }

    void theFirstBeatShowsOnlyTheNightSea()
    {
        ExodusScene scene;
        const ExodusFields rest = fieldsOf(scene.settled(inputsAt(0)));
        // A moving frame is the stricter choice here, as anything drawn only in motion would show
        // up as well.
        const SceneFrame moving = scene_pictures::designFrame(1, true, 3, 0xFF0A121E);
        QVERIFY(isClear(layerOf(scene, SceneLayer::landB, rest, moving)));
        QVERIFY(isClear(layerOf(scene, SceneLayer::front, rest, moving)));
        QVERIFY(isClear(layerOf(scene, SceneLayer::glow, rest, moving)));
        const QImage land = layerOf(scene, SceneLayer::landA, rest, moving);
        QCOMPARE(qAlpha(land.pixel(215, 500)), 0);           // above the horizon: the back layer's sky
        QCOMPARE(land.pixel(215, 900), land.pixel(20, 900)); // no path yet, only sea
        QCOMPARE(qAlpha(layerOf(scene, SceneLayer::back, rest, moving).pixel(5, 5)), 255);
    }

    void theWallsRiseOutOfTheHorizon()
    {
        ExodusScene scene;
        const SceneFrame moving = scene_pictures::designFrame(1, true, 3, 0xFF0A121E);
        // The walls begin to show between a parting of 0.005 and 0.01: below that, both layers
        // must stay wholly empty.
        const ExodusFields flat = fieldsWith([](ExodusFields &f) {
            f.parting = 0.005;
            f.ground = 0;
        });
        QVERIFY(isClear(layerOf(scene, SceneLayer::landB, flat, moving)));
        QVERIFY(isClear(layerOf(scene, SceneLayer::front, flat, moving)));
        ExodusFields thin = flat;
        thin.parting = 0.01;
        QVERIFY(!isClear(layerOf(scene, SceneLayer::landB, thin, moving)));

        // Half parted: the crest's first point comes down half-way to the horizon.
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        // The small picture is never looked at. It only gives the painter something to work on, so
        // that its transform can be read.
        QPainter p(&image);
        climbWalls(p, 0.5);
        // The walls are squeezed towards y 612 and x is left alone. For the first point, at 391.5,
        // half way is (391.5 + 612) / 2 = 501.75.
        QCOMPARE(p.transform().map(exodusCrestLine().front()), QPointF(-10, 501.75));
        p.end();
        const QImage half = layerOf(scene, SceneLayer::landB, fieldsWith([](ExodusFields &f) { f.parting = 0.5; }),
                                    scene_pictures::designFrame(1, false, 0, 0xFF0A121E));
        // At x 0 the crest stands at about 410.5 when whole, so about 511 at half.
        QCOMPARE(qAlpha(half.pixel(0, 505)), 0);
        // The edge is expected near (410.5 + 612) / 2 = 511.25. Rows 505 and 518 lie about six
        // pixels to either side, clear of its softened pixels.
        QCOMPARE(qAlpha(half.pixel(0, 518)), 255);
    }

    void theCrestLineKeepsItsScallops()
    {
        const QList<QPointF> &line = exodusCrestLine();
        // Five scallops of 12 steps each, plus the closing point. The list below takes every sixth
        // point, so it alternates between the ends and the middles of scallops.
        QCOMPARE(line.size(), 61);
        const QList<QPointF> given{{-10.0, 391.5}, {11.4, 424.5},  {32.8, 433.1},  {54.2, 463.5},
                                   {75.6, 474.7},  {97.0, 502.5},  {118.4, 516.1}, {139.8, 541.5},
                                   {161.2, 557.5}, {182.6, 580.5}, {204.0, 598.5}};
        for (qsizetype k = 0; k < given.size(); ++k)
            QCOMPARE(line[6 * k], given[k]);
        for (qsizetype i = 0; i < line.size(); ++i) {
            // x moves in even steps from -10 to 204 and is rounded to a tenth: point 6 gives -10 +
            // 21.4 = 11.4.
            QCOMPARE(line[i].x(), std::round((-10 + 214.0 * double(i) / 60) * 10) / 10);
            const double chord = 391.5 + 207.0 * double(i) / 60;
            // The line hangs on or below the straight chord, as larger y is lower down. The 0.05
            // is half a tenth, the most that rounding can lift a point.
            QVERIFY(line[i].y() >= chord - 0.05);
        }
        // Deepest in the middle of each scallop, by less each time.
        const QList<double> sags{12.3, 9.9, 7.5, 5.1, 2.7};
        for (int s = 0; s < 5; ++s) {
            const int middle = 12 * s + 6;
            const auto sagAt = [&](int i) { return line[i].y() - (391.5 + 207.0 * i / 60); };
            // For the first scallop the chord at point 6 is 391.5 + 20.7 = 412.2 and the line is
            // at 424.5, a sag of 12.3.
            QVERIFY(std::abs(sagAt(middle) - sags[s]) < 0.06);
            QVERIFY(sagAt(middle) > sagAt(middle - 3) && sagAt(middle) > sagAt(middle + 3));
        }
    }

    void thePathLightsUpWithTheGlow()
    {
        ExodusScene scene;
        const auto colourAt = [&](double glow, int x) {
            const QImage land =
                layerOf(scene, SceneLayer::landA, fieldsWith([glow](ExodusFields &f) { f.pathGlow = glow; }),
                        scene_pictures::designFrame(1, false, 0, 0xFF0A121E));
            return land.pixel(x, 690);
        };
        const auto lift = [](QRgb strip, QRgb sand) {
            return (qRed(strip) - qRed(sand)) + (qGreen(strip) - qGreen(sand)) + (qBlue(strip) - qBlue(sand));
        };
        // The strip at x 215 over the bare sand at x 192, the same height down the same gradient.
        const QRgb sand = colourAt(0, 192);
        // The bare sand must not react to the glow, otherwise one sand colour could not serve as
        // the base for both lifts.
        QCOMPARE(colourAt(1, 192), sand);
        const double dim = lift(colourAt(0, 215), sand);
        const double bright = lift(colourAt(1, 215), sand);
        // Also protects the division that follows: with hardly any lift, the ratio would be mostly
        // rounding.
        QVERIFY2(bright > 40, qPrintable(QString::number(bright)));
        // The strip is not absent without glow: it already shows at about 0.35 of its full
        // strength.
        QVERIFY2(std::abs(dim / bright - 0.35) < 0.05, qPrintable(QString::number(dim / bright)));
    }

    void missedBeatsDimTheCrest()
    {
        ExodusScene scene;
        // Only the crest lies in the upper left: the streaks run below it.
        const auto crestAlpha = [&](double crest) {
            // Drawn at scale 3 so that the thin line covers whole pixels. At a smaller size, soft
            // edges could keep the maximum below the line's real alpha.
            const QImage front = layerOf(scene, SceneLayer::front, fieldsWith([crest](ExodusFields &f) {
                                             f.crest = crest;
                                             f.ground = 0;
                                         }),
                                         scene_pictures::designFrame(3, false, 0, 0xFF0A121E), 3);
            int most = 0;
            for (int y = 3 * 380; y < 3 * 470; ++y)
                for (int x = 0; x < 3 * 60; ++x)
                    most = std::max(most, qAlpha(front.pixel(x, y)));
            return most;
        };
        QVERIFY(std::abs(crestAlpha(1) - qRound(0.8 * 255)) <= 2);
        // The crest value multiplies the line's own 0.8, so 0.55 gives 0.44, about 112 of 255.
        QVERIFY(std::abs(crestAlpha(0.55) - qRound(0.44 * 255)) <= 2);
    }

    void theRightSideMirrorsTheLeft()
    {
        ExodusScene scene;
        const ExodusFields whole = fieldsWith([](ExodusFields &) {});
        // Pixel for pixel, give or take the rounding of an antialiased edge drawn the other way.
        const auto mirrorError = [](const QImage &image) {
            const QImage mirror = image.mirrored(true, false);
            int worst = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb a = image.pixel(x, y);
                    const QRgb b = mirror.pixel(x, y);
                    // Keeps the largest difference in any one channel, so a single wrong pixel
                    // cannot be averaged away.
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            return worst;
        };
        for (const SceneLayer layer : {SceneLayer::landB, SceneLayer::front}) {
            const QImage image = layerOf(scene, layer, whole, scene_pictures::designFrame(1, false, 0, 0xFF0A121E));
            // An empty picture mirrors itself perfectly, so without this check a layer that draws
            // nothing would pass.
            QVERIFY(!isClear(image));
            QVERIFY2(mirrorError(image) <= 3, qPrintable(QString::number(int(layer))));
        }
        // On the sea bed the path's dark edges sit at mirrored places (the shore and puddles do not).
        const QImage land =
            layerOf(scene, SceneLayer::landA, whole, scene_pictures::designFrame(1, false, 0, 0xFF0A121E));
        // The picture is 430 pixels wide and counted from 0, so column x mirrors to 429 - x.
        QCOMPARE(land.pixel(130, 800), land.pixel(429 - 130, 800));
    }

    void gustsBlowFromBeyondTheRightEdge()
    {
        for (const Gust &gust : kGusts) {
            QCOMPARE(gustLeftEdge(gust, gust.delay), 480.0);
            // Whole periods later the gust is back at its starting place, so the movement repeats
            // without drifting.
            QCOMPARE(gustLeftEdge(gust, gust.delay + 3 * gust.period), 480.0);
            // Taken just before the period ends, because at the end the edge jumps back to 480. By
            // then the gust's right end must be past -50, out of the picture on the left.
            QVERIFY(gustLeftEdge(gust, gust.delay + gust.period * 0.999999) + gust.length <= -50 + 1e-3);
        }

        ExodusScene scene;
        const ExodusFields calm = fieldsWith([](ExodusFields &f) { f.wind = 0; });
        const ExodusFields windy = fieldsWith([](ExodusFields &) {});
        // Painting the same input twice has to give the same picture. Only then does the
        // difference checked next come from the wind.
        QCOMPARE(layerOf(scene, SceneLayer::back, calm, scene_pictures::designFrame(1, true, 2, 0xFF0A121E)),
                 layerOf(scene, SceneLayer::back, calm, scene_pictures::designFrame(1, true, 2, 0xFF0A121E)));
        QVERIFY(layerOf(scene, SceneLayer::back, windy, scene_pictures::designFrame(1, true, 2, 0xFF0A121E)) !=
                layerOf(scene, SceneLayer::back, calm, scene_pictures::designFrame(1, true, 2, 0xFF0A121E)));
        // Still, the wind is not drawn.
        QCOMPARE(layerOf(scene, SceneLayer::back, windy, scene_pictures::designFrame(1, false, 0, 0xFF0A121E)),
                 layerOf(scene, SceneLayer::back, calm, scene_pictures::designFrame(1, false, 0, 0xFF0A121E)));
    }
};

LECTORIO_TEST(ExodusSceneTest)

} // namespace exodus_scene_test

#include "exodus_scene_test.moc"
