/*
 * Checks the storm scene from its numbers up to its pixels: how answers set the storm's strength,
 * how that strength eases over time, how weather, bolt and waves follow from it, and what each
 * layer then shows. Tests of state go through apply and valuesAt, while the layer tests build the
 * values directly for a chosen storm and clock time, so they do not depend on the easing. The sea
 * is tested as a strip that repeats, first its points, then one drift in pixels, then wide
 * windows. Settled pictures are saved at the end.
 */
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_paint.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_scene.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_tables.h"
#include "features/living_scene/presentation/scenes/scene_dashes.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "scene_pictures.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace jonah_scene_test {

using scene_pictures::inputsAt;
using scene_pictures::isClear;

// The later moves start well away from time 0, where the first state is applied, so a move
// measured from 0 instead of from its own start would show.
constexpr double kT = 100;
// 7.83 s into the 9-second cycle: the bolt's first peak.
constexpr double kFlashTime = 9 * 0.87;
// Between flashes.
constexpr double kCalmTime = 3.0;

// Paints one layer alone at design size. The storm is handed in directly, so no state has to be
// applied to the scene first.
QImage layerOf(JonahScene &scene, SceneLayer layer, double storm, const SceneFrame &frame)
{
    const JonahValues values(storm, 0);
    return scene_pictures::paintedDesign(1, [&](QPainter &p) { scene.paintLayer(layer, p, values, frame); });
}

// The cast is unchecked, so pass only values that a JonahScene returned.
double stormOf(const std::shared_ptr<const SceneValues> &values)
{
    return static_cast<const JonahValues &>(*values).storm;
}

// Paints the sea at window size instead of design size. The image starts transparent, so a gap in
// the sea can be found by its alpha.
QImage glowAt(JonahScene &scene, QSize size, double time)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const JonahValues values(1, 0);
    scene.paintLayer(SceneLayer::glow, p, values, {SceneTransform::fit(QSizeF(size), 24), kScenePaperColor, time, true});
    return image;
}

class JonahSceneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFactoryBuildsTheStorm()
    {
        QVERIFY(dynamic_cast<JonahScene *>(makeLivingScene(*handMadeSceneSpec(QStringLiteral("jonah.1"))).get()));
    }

    // An answered beat takes 1/7 off the storm and a missed one half of that. At beat 3 with beat
    // 2 missed, two full shares and one half make 2.5, so the storm is 1 - 2.5 / 7. Missed numbers
    // above the current beat do not count: beat 3 with 4 and 5 missed still gives 4/7.
    void eachAnswerCalmsTheStorm_data()
    {
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::addColumn<double>("storm");
        QTest::newRow("beat 0") << 0 << QList<int>{} << 1.0;
        QTest::newRow("beat 0 missed") << 0 << QList<int>{1} << 1.0;
        QTest::newRow("beat 1") << 1 << QList<int>{} << 6.0 / 7;
        QTest::newRow("beat 3, 2 missed") << 3 << QList<int>{2} << 1 - 2.5 / 7;
        QTest::newRow("missed above the beat") << 3 << QList<int>{4, 5} << 4.0 / 7;
        QTest::newRow("beat 7 all missed") << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7} << 0.5;
        QTest::newRow("beat 7") << 7 << QList<int>{} << 0.0;
    }

    void eachAnswerCalmsTheStorm()
    {
        QFETCH(int, beat);
        QFETCH(QList<int>, missed);
        QFETCH(double, storm);
        const SceneInputs inputs = inputsAt(beat, QSet<int>(missed.cbegin(), missed.cend()));
        QVERIFY(qAbs(stormIntensity(inputs.state) - storm) < 1e-12);
        // The scene's settled values must agree with the plain function, so both are held to the
        // same number.
        const JonahScene scene;
        QVERIFY(qAbs(stormOf(scene.settled(inputs)) - storm) < 1e-12);
    }

    void theStormEasesOverThreeSeconds()
    {
        JonahScene scene;
        QCOMPARE(scene.landSettledAt(), kSceneLongAgo);
        // The first state is taken over at once: the storm's end time stays at the long-ago mark,
        // and the value is already 1 at time 0.
        scene.apply(inputsAt(0), 0);
        QCOMPARE(scene.timeline().storm().endTime(), kSceneLongAgo); // no move
        QCOMPARE(stormOf(scene.valuesAt(0)), 1.0);

        scene.apply(inputsAt(1), kT);
        // A storm move does not count as land movement, so the land's settle time must stay at the
        // long-ago mark throughout.
        QCOMPARE(scene.landSettledAt(), kSceneLongAgo);
        QCOMPARE(stormOf(scene.valuesAt(kT)), 1.0);
        // Only the bounds are checked halfway, so the shape of the easing curve may change as long
        // as the move ends after 3 s.
        const double midway = stormOf(scene.valuesAt(kT + 1.5));
        QVERIFY(midway < 1 && midway > 6.0 / 7);
        QVERIFY(qAbs(stormOf(scene.valuesAt(kT + 3)) - 6.0 / 7) < 1e-12);

        // Two beats at once: one move down by both shares.
        scene.apply(inputsAt(3), kT + 10);
        // The new move starts from the settled 6/7 and drops by two shares of 1/7 to 4/7.
        QCOMPARE(scene.timeline().storm().from, 6.0 / 7);
        QVERIFY(qAbs(scene.timeline().storm().to - 4.0 / 7) < 1e-12);
        QVERIFY(qAbs(stormOf(scene.valuesAt(kT + 13)) - 4.0 / 7) < 1e-12);

        // The word alone moves only the word.
        scene.apply(inputsAt(3, {}, true), kT + 20);
        QCOMPARE(scene.landSettledAt(), kSceneLongAgo);
        // The word is still rising 1.2 s after its start and complete after 2.4 s, while the storm
        // keeps its 4/7.
        const std::shared_ptr<const SceneValues> rising = scene.valuesAt(kT + 21.2);
        QVERIFY(rising->wordProgress() > 0 && rising->wordProgress() < 1);
        QVERIFY(qAbs(stormOf(rising) - 4.0 / 7) < 1e-12);
        QCOMPARE(scene.valuesAt(kT + 22.4)->wordProgress(), 1.0);
    }

    void valuesAreKeptForTheSameTime()
    {
        JonahScene scene;
        scene.apply(inputsAt(2), 0);
        // Holding this pointer keeps the first object alive, so a later object cannot reuse its
        // address and the comparison after the second apply is sound.
        const std::shared_ptr<const SceneValues> first = scene.valuesAt(1);
        QCOMPARE(scene.valuesAt(1).get(), first.get());
        // A new state must drop the kept values even when the time asked for is the same.
        scene.apply(inputsAt(3), 1);
        QVERIFY(scene.valuesAt(1).get() != first.get());
    }

    // The phase is a share of the 9-second cycle. The pulse climbs from 0 at 0.86 to 0.95 at 0.87,
    // so 0.865 gives half of that, 0.475. It is back at 0 by 0.91 and stays there outside the
    // keys.
    void theFlashCurve_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("pulse");
        QTest::newRow("before") << 0.5 << 0.0;
        QTest::newRow("first key") << 0.86 << 0.0;
        QTest::newRow("rising") << 0.865 << 0.475;
        QTest::newRow("peak") << 0.87 << 0.95;
        QTest::newRow("second rise") << 0.89 << 0.35;
        QTest::newRow("last key") << 0.91 << 0.0;
        QTest::newRow("after") << 0.95 << 0.0;
    }

    void theFlashCurve()
    {
        QFETCH(double, phase);
        QFETCH(double, pulse);
        QVERIFY(qAbs(keyframePulse(boltKeys(), phase) - pulse) < 1e-9);
    }

    void weatherFollowsTheStorm()
    {
        // The strength is 0 at storm 0.2 and grows evenly to 1 at storm 1: (0.6 - 0.2) / 0.8 = 0.5
        // and (0.29 - 0.2) / 0.8 = 0.1125.
        QCOMPARE(weatherStrength(0.6), 0.5);
        QCOMPARE(weatherStrength(0.2), 0.0);
        QCOMPARE(weatherStrength(1.0), 1.0);
        QVERIFY(qAbs(weatherStrength(0.29) - 0.1125) < 1e-9);
        QVERIFY(qAbs(rainFade(438.04) - 0.5) < 1e-9);
        QCOMPARE(rainFade(kRainFadeTop), 0.0);
        QCOMPARE(boltOpacity(true, kFlashTime, 1), 0.95);
        // The bolt is already gone at storm 0.29 although the weather still has some strength.
        // QCOMPARE's tolerance is relative, so against 0.0 it accepts nothing but zero.
        QCOMPARE(boltOpacity(true, kFlashTime, 0.29), 0.0);
        QCOMPARE(boltOpacity(false, kFlashTime, 1), 0.0);
        // The pulse changes by 0.95 within 0.01 of a cycle, which enlarges any rounding from
        // wrapping the time by about 95, hence the wider tolerance.
        QVERIFY(qAbs(boltOpacity(true, kFlashTime + 9, 1) - 0.95) < 1e-9); // every 9 s
        const RainDrop last = rainDrop(41);
        QCOMPARE(last.x, 97.0 * 6 + 9.0 * 5);
        QCOMPARE(last.length, 21.0);
    }

    // The front layer needs both motion and enough storm: it is empty at storm 0.2 and below, and
    // also in a full storm when the frame stands still.
    void theFrontLayerHoldsOnlyMovingWeather()
    {
        JonahScene scene;
        const SceneFrame moving = scene_pictures::designFrame(1, true, kFlashTime);
        QVERIFY(!isClear(layerOf(scene, SceneLayer::front, 1, moving)));
        QVERIFY(!isClear(layerOf(scene, SceneLayer::front, 0.29, moving))); // rain still falls
        QVERIFY(isClear(layerOf(scene, SceneLayer::front, 0.2, moving)));
        QVERIFY(isClear(layerOf(scene, SceneLayer::front, 0, moving)));
        QVERIFY(isClear(layerOf(scene, SceneLayer::front, 1, scene_pictures::designFrame(1))));
        QVERIFY(isClear(layerOf(scene, SceneLayer::landA, 1, moving)));
        QVERIFY(isClear(layerOf(scene, SceneLayer::landB, 1, moving)));

        // The sky flash lights the top of the picture only at the strike.
        const QImage flash = layerOf(scene, SceneLayer::front, 1, moving);
        QVERIFY(qAlpha(flash.pixel(215, 40)) > 0);
        QCOMPARE(qAlpha(layerOf(scene, SceneLayer::front, 1, scene_pictures::designFrame(1, true, kCalmTime))
                            .pixel(215, 40)),
                 0);
        // At storm 0.29 the rain is drawn but the sky flash is not, even at the moment of the
        // strike.
        QCOMPARE(qAlpha(layerOf(scene, SceneLayer::front, 0.29, moving).pixel(215, 40)), 0);
    }

    void theBoltStrikesOnlyInTheStorm()
    {
        JonahScene scene;
        // A point on the bolt's first stroke, clear of the clouds' cores.
        const QPoint onBolt(107, 516);
        // QColor built from a pixel value ignores its alpha, so this compares colour alone.
        const auto at = [&](double storm, const SceneFrame &frame) {
            return QColor(layerOf(scene, SceneLayer::back, storm, frame).pixel(onBolt)).lightness();
        };
        const SceneFrame strike = scene_pictures::designFrame(1, true, kFlashTime);
        QVERIFY(at(1, strike) > at(1, scene_pictures::designFrame(1, true, kCalmTime)) + 60);
        // Below the bolt's threshold the strike must leave this pixel exactly as it is between
        // flashes. The clouds drift between the two times, which is why the point has to lie clear
        // of them.
        QCOMPARE(at(0.29, strike), at(0.29, scene_pictures::designFrame(1, true, kCalmTime)));
    }

    void theCalmSkyShowsTheMoon()
    {
        JonahScene scene;
        const SceneFrame still = scene_pictures::designFrame(1);
        // The same pixel is read in both skies: bright when the storm is 0, dark when it is 1.
        const QPoint moon(318, 446);
        const QImage storm = layerOf(scene, SceneLayer::back, 1, still);
        const QImage calm = layerOf(scene, SceneLayer::back, 0, still);
        QVERIFY(QColor(calm.pixel(moon)).lightness() > 200);
        QVERIFY(QColor(storm.pixel(moon)).lightness() < 100);
    }

    void motionOffStandsStill()
    {
        JonahScene scene;
        // The two times differ by 7.83 s and the first is a bolt peak, so a layer that read the
        // clock with motion off would differ between the pictures.
        for (const SceneLayer layer : {SceneLayer::back, SceneLayer::glow})
            QCOMPARE(layerOf(scene, layer, 1, scene_pictures::designFrame(1, false, kFlashTime)),
                     layerOf(scene, layer, 1, scene_pictures::designFrame(1, false, 0)));
        // Moving, the clouds drift and the sea runs.
        for (const SceneLayer layer : {SceneLayer::back, SceneLayer::glow})
            QVERIFY(layerOf(scene, layer, 1, scene_pictures::designFrame(1, true, kCalmTime)) !=
                    layerOf(scene, layer, 1, scene_pictures::designFrame(1, true, 0)));
    }

    void crestText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("M and L") << "M0,626.0 L5,628.0";
        QTest::newRow("other letters") << "Q0,626.0 Z5,628.0";
    }

    // The letters in front of the points are not looked at: Q and Z give the same points as M and
    // L.
    void crestText()
    {
        QFETCH(QString, text);
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(parseCrest(text), (QList<QPointF>{{0, 626}, {5, 628}}));
    }

    // Points stand 5 units apart, so 86 steps make one repeat of 430 units. A line holds two
    // repeats and the closing point, 2 * 86 + 1 = 173, and ends at x = 860.
    void theCrestLinesRepeat()
    {
        const std::array<double, 3> ends{626.0, 708.5, 799.2};
        const std::array<std::pair<double, double>, 3> ranges{{{618.5, 632.9}, {677.7, 709.3}, {759.5, 806.1}}};
        QVERIFY(jonahCrestLines()[0].startsWith(QStringLiteral("M0,626.0 L5,628.0 L10,628.6")));
        for (std::size_t band = 0; band < 3; ++band) {
            // The length fits one letter, one comma and a five-character height for each of 173
            // points, 172 spaces between them and 497 digits of x: 346 + 865 + 172 + 497 = 1880.
            QCOMPARE(jonahCrestLines()[band].size(), 1880);
            const QList<QPointF> points = parseCrest(jonahCrestLines()[band]);
            QCOMPARE(points.size(), 173);
            for (qsizetype i = 0; i < points.size(); ++i) {
                QCOMPARE(points[i].x(), 5.0 * double(i));
                QVERIFY(points[i].y() >= ranges[band].first && points[i].y() <= ranges[band].second);
                // Points in the second repeat have no partner further on, so the check stops at
                // the last index that has one.
                if (i + 86 < points.size())
                    QCOMPARE(points[i + 86].y(), points[i].y());
            }
            QCOMPARE(points.front().y(), ends[band]);
            QCOMPARE(points[86].y(), ends[band]);
            QCOMPARE(points.back().y(), ends[band]);
        }
    }

    void theWavesFlattenWithTheStorm()
    {
        QCOMPARE(crestLevel(crestAmplitude(1)), 24);
        QCOMPARE(crestLevel(crestAmplitude(0)), 2);
        QCOMPARE(crestLevel(crestAmplitude(0.5)), 13);
        // Comparing addresses shows that geometry is shared by level, not rebuilt for each height.
        // A height of 0.99 gives 0.99 * 24 = 23.76, which lands on level 24 together with 1, while
        // 0.1 gives 2.4 and lands on level 2.
        QCOMPARE(&bandGeometry(1, 1), &bandGeometry(1, 0.99));
        QVERIFY(&bandGeometry(1, 1) != &bandGeometry(1, 0.1));
        // The calm crest keeps 2/24 of its height about the midline 693.5.
        const QRectF calm = bandGeometry(1, 0.1).foam.boundingRect();
        // The band's heights run from 677.7 to 709.3, with 693.5 in the middle. At 2/24 the 15.8
        // units to either side shrink to about 1.32.
        QVERIFY(qAbs(calm.top() - (693.5 + (677.7 - 693.5) / 12)) < 1e-6);
        QVERIFY(qAbs(calm.bottom() - (693.5 + (709.3 - 693.5) / 12)) < 1e-6);
    }

    // The strip is two repeats long, so moved left by 430 it still covers the picture, and its
    // second half must look like its first.
    void aDriftOfOneRepeatShowsNoSeam()
    {
        const auto bandAt = [](int band, double shift) {
            return scene_pictures::paintedDesign(1, [&](QPainter &p) {
                const BandGeometry &geometry = bandGeometry(band, 1);
                p.translate(shift, 0);
                p.fillPath(geometry.fill, Qt::black);
                // The foam is dashed contour by contour. The pattern is 45 units long and need not
                // divide the length of a repeat, so a single run of dashes across both halves
                // could be out of step after the shift.
                for (const ContourMetrics &contour : geometry.foamMetrics)
                    strokeDashes(p, contour, DashPattern{{22, 6, 5, 12}}, QPen(Qt::white, 1.6), 0);
            });
        };
        for (int band = 0; band < 3; ++band) {
            const QImage still = bandAt(band, 0);
            const QImage drifted = bandAt(band, -430);
            int differing = 0;
            // A difference of up to 8 in grey or alpha is allowed for edges that are smoothed
            // slightly differently after the shift.
            for (int y = 0; y < still.height(); ++y)
                // The outer columns hold the round caps where the two halves' foam meets.
                for (int x = 1; x < still.width() - 1; ++x)
                    if (qAbs(qGray(still.pixel(x, y)) - qGray(drifted.pixel(x, y))) > 8 ||
                        qAbs(qAlpha(still.pixel(x, y)) - qAlpha(drifted.pixel(x, y))) > 8) {
                        ++differing;
                    }
            QCOMPARE(differing, 0);
        }
    }

    void wideWindowsShowUnbrokenSea_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("time");
        QTest::newRow("1920 at rest") << QSize(1920, 800) << 0.0;
        QTest::newRow("1920 far band drifted") << QSize(1920, 800) << 15.98;
        QTest::newRow("2400 far band drifted") << QSize(2400, 800) << 15.98;
        QTest::newRow("2400 halfway") << QSize(2400, 800) << 8.0;
    }

    void wideWindowsShowUnbrokenSea()
    {
        QFETCH(QSize, size);
        QFETCH(double, time);
        JonahScene scene;
        const QImage image = glowAt(scene, size, time);
        const SceneTransform transform = SceneTransform::fit(QSizeF(size), 24);
        // Below the far band's lowest trough with its deepest bob.
        const int top = int(std::ceil(transform.dy + (632.9 + 6 + 1) * transform.scale));
        for (int x = 0; x < size.width(); ++x)
            for (int y = top; y < size.height(); ++y)
                if (qAlpha(image.pixel(x, y)) != 255)
                    QFAIL(qPrintable(QStringLiteral("sky shows at %1, %2").arg(x).arg(y)));
        // A wide window needs the strip laid side by side several times, while a window of the
        // design's own size needs just the one copy at 0.
        QVERIFY(bandCopies(transform).size() >= 4);
        QCOMPARE(bandCopies(SceneTransform::fit(QSizeF(430, 932), 0)), QList<double>{0});
    }

    void settledFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::newRow("full storm") << "scene-jonah-beat0-1280x800.png" << QSize(1280, 800) << 0 << QList<int>{};
        QTest::newRow("calm") << "scene-jonah-beat7-1280x800.png" << QSize(1280, 800) << 7 << QList<int>{};
        QTest::newRow("missed") << "scene-jonah-missed-420x900.png" << QSize(420, 900) << 7
                                << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("wide") << "scene-jonah-wide-1920x800.png" << QSize(1920, 800) << 2 << QList<int>{};
    }

    void settledFrames()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, beat);
        QFETCH(QList<int>, missed);
        JonahScene scene;
        // The time between flashes keeps the bolt out of the saved pictures.
        const QImage image = scene_pictures::settledSceneFrame(
            scene, size, inputsAt(beat, QSet<int>(missed.cbegin(), missed.cend())), kScenePaperColor, kCalmTime);
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)})
            QCOMPARE(image.pixelColor(corner).alpha(), 255);
        QVERIFY(image.save(screenShotPath(name)));
    }
};

LECTORIO_TEST(JonahSceneTest)

} // namespace jonah_scene_test

#include "jonah_scene_test.moc"
