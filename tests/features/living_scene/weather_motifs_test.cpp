/*
 * Paints one weather motif at a time into an image and checks the pixels, or calls the strength
 * and envelope functions directly. Each picture is made for an explicit time and not from a
 * running clock, so two pictures with equal arguments can be compared pixel for pixel. The tests
 * therefore depend on the painters giving the same image for the same motif, colours, moving flag
 * and time.
 */
#include "features/living_scene/application/scene_recipe.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_weather.h"
#include "scene_pictures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace weather_motifs_test {

using scene_pictures::isClear;
using scene_pictures::paintedMotif;

constexpr double kTime = 6.5;

// The most saturated colour drawn.
int mostSaturation(const QImage &image)
{
    // Stays 0 when no pixel has an alpha above 40, so a strict comparison against an empty picture
    // fails instead of passing by chance.
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40)
                most = std::max(most, QColor::fromRgba(image.pixel(x, y)).hsvSaturation());
    return most;
}

class WeatherMotifsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWeatherKindIsDrawnOnlyWhileMoving_data()
    {
        QTest::addColumn<int>("kind");
        for (const MotifKind kind : {MotifKind::embers, MotifKind::wind, MotifKind::locusts, MotifKind::manna,
                                     MotifKind::rain, MotifKind::hail})
            QTest::newRow(qPrintable(enumText(kind))) << int(kind);
    }

    void everyWeatherKindIsDrawnOnlyWhileMoving()
    {
        QFETCH(int, kind);
        const Motif motif = m(MotifKind(kind), 1, 215, 700);
        // The table is indexed by the enum's value, so its order has to follow MotifKind.
        const MotifPainter painter = motifPainters()[std::size_t(kind)];
        QVERIFY(painter);
        QCOMPARE(layerOf(motif), MotifLayer::weather);
        // The two calls differ only in the moving flag, so that flag alone decides between an
        // empty and a drawn picture.
        QVERIFY(isClear(paintedMotif(painter, motif, 1, false, nullptr, false, kTime)));
        QVERIFY(!isClear(paintedMotif(painter, motif, 1, false, nullptr, true, kTime)));
    }

    void theRainsScaleIsHeldBetweenAFifthAndOne()
    {
        const auto rain = [](double s) {
            return paintedMotif(&paintRainMotif, m(MotifKind::rain, 1, 215, 700, {.s = s}), 1, false, nullptr, true,
                                kTime);
        };
        // A scale of 0.1 is raised to 0.2 and 3 is lowered to 1. The inequality below shows that
        // the scale still matters between the bounds; a painter that ignored it would pass the
        // first two checks.
        QCOMPARE(rain(0.1), rain(0.2));
        QCOMPARE(rain(3), rain(1));
        QVERIFY(rain(0.2) != rain(1));
        QCOMPARE(rainMotifStrength(0.5, 3), 0.5);
    }

    void hailFallsOnlyBelowItsLine()
    {
        // The stones move, so one moment could miss a stray one; several times are sampled.
        for (const double time : {0.0, 0.3, kTime, 11.1}) {
            const QImage hail =
                paintedMotif(&paintRainMotif, m(MotifKind::hail, 1, 215, 700), 1, false, nullptr, true, time);
            // A stone just below 330 draws its streak up to 9 units above it.
            QVERIFY(isClear(hail.copy(0, 0, 430, 330 - 10)));
            // Without this, an empty picture would satisfy the check above.
            QVERIFY(!isClear(hail));
        }
    }

    void mannaFadesInAndOut()
    {
        // The envelope starts at 0, passes half on the way in at 0.05, is full at 0.5 and is back
        // at half by 0.925.
        QCOMPARE(mannaEnvelope(0.05), 0.5);
        QVERIFY(qAbs(mannaEnvelope(0.925) - 0.5) < 1e-12);
        QCOMPARE(mannaEnvelope(0.5), 1.0);
        QCOMPARE(mannaEnvelope(0), 0.0);
    }

    void aMissedBeatGreysTheSwarmsButOnlyFadesTheRain()
    {
        const FadedColors faded(0.12);
        const Motif wind = m(MotifKind::wind, 1, 215, 700);
        QVERIFY(mostSaturation(paintedMotif(&paintWindMotif, wind, 1, false, &faded, true, kTime)) <
                mostSaturation(paintedMotif(&paintWindMotif, wind, 1, false, nullptr, true, kTime)));
        const Motif embers = m(MotifKind::embers, 1, 215, 700);
        // Equal pixels, where the wind lost saturation: the faded colours passed in leave the
        // embers, and the rain below, as they were.
        QCOMPARE(paintedMotif(&paintEmbers, embers, 1, false, &faded, true, kTime),
                 paintedMotif(&paintEmbers, embers, 1, false, nullptr, true, kTime));
        const Motif rain = m(MotifKind::rain, 1, 215, 700);
        QCOMPARE(paintedMotif(&paintRainMotif, rain, 1, false, &faded, true, kTime),
                 paintedMotif(&paintRainMotif, rain, 1, false, nullptr, true, kTime));
    }
};

LECTORIO_TEST(WeatherMotifsTest)

} // namespace weather_motifs_test

#include "weather_motifs_test.moc"
