// The scene view over a fake elapsed clock: the motion policy, the tick
// filter, pulses, the still cross-fade; the pulse painting and the chapter word.

#include "features/living_scene/application/living_scene_settings.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/view/chapter_word_view.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "features/living_scene/presentation/view/scene_pulse_painter.h"
#include "features/living_scene/presentation/scenes/region/region_scene.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "platform/motion_preference.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QImage>
#include <QSet>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

struct FakeSceneClock {
    qint64 micros = 0;
    void advance(double seconds) { micros += qint64(seconds * 1'000'000); }
};

LivingSceneInputs regionInputs(int beat = 0)
{
    return LivingSceneInputs{.spec = SceneResolver::regionSpec(Region::law), .beat = beat, .bottomBleed = 24};
}

// Advances the fake clock frame by frame for that long.
void playFor(LivingSceneView &view, FakeSceneClock &clock, double seconds)
{
    for (double t = 0; t < seconds; t += 0.017) {
        clock.advance(0.017);
        view.tick();
    }
}

QImage pulseImage(ScenePulseKind kind, double age, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    const SceneTransform transform = SceneTransform::fit(QSizeF(size), 24);
    transform.applyTo(p);
    paintScenePulse(p, transform, kind, age);
    return image;
}

// The frame as the five layers drawn afresh and laid over the plain colour give it.
QImage wholeFrame(Scene &scene, double now, QSize size, QColor plain)
{
    const SceneFrame frame{SceneTransform::fit(QSizeF(size), 24), plain.rgba(), now, true};
    const std::shared_ptr<const SceneValues> values = scene.valuesAt(now);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter composed(&picture);
    composed.fillRect(QRect(QPoint(0, 0), size), plain);
    for (const SceneLayer layer : kSceneLayers) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter canvas(&image);
        canvas.setRenderHint(QPainter::Antialiasing);
        scene.paintLayer(layer, canvas, *values, frame);
        canvas.end();
        composed.drawImage(0, 0, image);
    }
    return picture;
}

} // namespace

class LivingSceneViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void motionPolicy()
    {
        TempPreferences preferences;
        LivingSceneSettings settings(&preferences.store());
        FakeSceneClock clock;
        const LivingSceneView::Hooks hooks{.elapsedMicros = [&clock] { return clock.micros; }, .settings = &settings};

        LivingSceneView moving(regionInputs(), hooks);
        QVERIFY(!moving.isStill());
        QVERIFY(moving.isTicking());

        // The platform's flag forces still even with motion on; an override of false moves anyway.
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(moving.isStill());
        QVERIFY(!moving.isTicking());
        LivingSceneInputs forced = regionInputs();
        forced.still = false;
        moving.setInputs(forced);
        QVERIFY(!moving.isStill());
        MotionPreference::instance().setAnimationsDisabled(false);

        // A stored false makes a moving view still once it is read.
        preferences.store().setBool(LivingSceneSettings::kMotionKey, false);
        LivingSceneSettings stored(&preferences.store());
        LivingSceneView readLater(regionInputs(), {.elapsedMicros = hooks.elapsedMicros, .settings = &stored});
        QVERIFY(readLater.isStill());
        QVERIFY(!readLater.isTicking());
    }

    void theClockStaysMonotonicAcrossMotionOffAndOn()
    {
        TempPreferences preferences;
        LivingSceneSettings settings(&preferences.store());
        FakeSceneClock clock;
        LivingSceneView view(regionInputs(), {.elapsedMicros = [&clock] { return clock.micros; }, .settings = &settings});
        playFor(view, clock, 60);
        const double before = view.now();
        QVERIFY(before > 59);
        settings.setMotionEnabled(false);
        QVERIFY(view.isStill());
        clock.advance(5);
        settings.setMotionEnabled(true);
        QVERIFY(!view.isStill());
        // The next frame moves the scene on; nothing holds it until a restarted clock catches up.
        clock.advance(0.017);
        view.tick();
        QVERIFY(view.now() > before + 5);

        // Hidden, the view stops ticking; shown again it ticks on.
        view.show();
        QVERIFY(view.isTicking());
        view.hide();
        QVERIFY(!view.isTicking());
        view.show();
        QVERIFY(view.isTicking());
    }

    void theTickFilterTakesOneFramePer16666Micros()
    {
        TempPreferences preferences;
        LivingSceneSettings settings(&preferences.store());
        FakeSceneClock clock;
        LivingSceneView view(regionInputs(), {.elapsedMicros = [&clock] { return clock.micros; }, .settings = &settings});
        view._onTick(100'000);
        QCOMPARE(view.now(), 0.1);
        view._onTick(110'000);
        QCOMPARE(view.now(), 0.1);
        view._onTick(116'666);
        QCOMPARE(view.now(), 0.116666);
    }

    void pulsesShowOnceAndEndAfter2300Ms()
    {
        TempPreferences preferences;
        LivingSceneSettings settings(&preferences.store());
        FakeSceneClock clock;
        LivingSceneInputs inputs = regionInputs();
        inputs.pulse = ScenePulse{ScenePulseKind::correct, 1};
        // A pulse already there when the view starts is not shown.
        LivingSceneView view(inputs, {.elapsedMicros = [&clock] { return clock.micros; }, .settings = &settings});
        QVERIFY(!view.pulseFrame());
        playFor(view, clock, 1);
        view.setInputs(inputs);
        QVERIFY(!view.pulseFrame());
        inputs.beat = 1;
        inputs.pulse = ScenePulse{ScenePulseKind::wrong, 2};
        view.setInputs(inputs);
        QVERIFY(view.pulseFrame());
        QCOMPARE(view.pulseFrame()->kind, ScenePulseKind::wrong);
        QCOMPARE(view.pulseFrame()->start, view.now());
        playFor(view, clock, 2.2);
        QVERIFY(view.pulseFrame());
        playFor(view, clock, 0.2);
        QVERIFY(!view.pulseFrame());
        // The same sequence again shows nothing.
        view.setInputs(inputs);
        QVERIFY(!view.pulseFrame());
    }

    void landLayersRestOnceSettledAndStillCrossFades()
    {
        TempPreferences preferences;
        LivingSceneSettings settings(&preferences.store());
        FakeSceneClock clock;
        LivingSceneView view(regionInputs(), {.elapsedMicros = [&clock] { return clock.micros; }, .settings = &settings});
        view.resize(320, 400);
        view.show(); // a widget never shown gets a resize event with every grab
        playFor(view, clock, 1);
        LivingSceneInputs next = regionInputs(3);
        view.setInputs(next);
        // Play until the land has settled, then a few frames more.
        while (view.now() <= view.scene().landSettledAt() + 0.1)
            playFor(view, clock, 0.1);
        view.grab();
        const int land = view.layerRenders(SceneLayer::landA);
        const int back = view.layerRenders(SceneLayer::back);
        playFor(view, clock, 0.1);
        view.grab();
        QCOMPARE(view.layerRenders(SceneLayer::landA), land);
        QVERIFY(view.layerRenders(SceneLayer::back) > back);

        settings.setMotionEnabled(false);
        view.grab();
        QCOMPARE(view.stillFade(), 1.0);
        next.beat = 5;
        view.setInputs(next);
        QVERIFY(view.stillFade() < 1);
        QTRY_COMPARE(view.stillFade(), 1.0);
    }

    // A moving tick draws again only the rows its motion reached, and shows the
    // pixels of the whole frame drawn afresh: with everything moving at beat 7,
    // with the sun and the mist alone at beat 4.
    void aTickDrawsOnlyWhatMovedWithTheWholeFramesPixels_data()
    {
        QTest::addColumn<int>("beat");
        QTest::newRow("rays, sun, mist, motes and birds") << 7;
        QTest::newRow("sun and mist") << 4;
    }
    void aTickDrawsOnlyWhatMovedWithTheWholeFramesPixels()
    {
        QFETCH(int, beat);
        TempPreferences preferences;
        LivingSceneSettings settings(&preferences.store());
        FakeSceneClock clock;
        LivingSceneView view(regionInputs(beat), {.elapsedMicros = [&clock] { return clock.micros; }, .settings = &settings});
        const QSize size(640, 400);
        view.resize(size);
        view.show();
        QImage frame(size, QImage::Format_ARGB32_Premultiplied);
        view.render(&frame);
        QCOMPARE(view.lastComposed(), QRect(QPoint(0, 0), size));
        const std::unique_ptr<Scene> fresh = makeLivingScene(view.inputs().spec);
        fresh->apply(view.sceneInputs(), kSceneLongAgo);
        QVERIFY(frame == wholeFrame(*fresh, view.now(), size, view.plainColour()));
        // Three seconds of frames, the ambient motion's swings and a bird's crossing among them.
        for (int i = 0; i < 180; ++i) {
            clock.advance(0.0167);
            view.tick();
            view.render(&frame);
            QVERIFY2(view.lastComposed().top() > 0 && view.lastComposed().height() < size.height() &&
                         view.lastComposed().width() < size.width(),
                     qPrintable(QStringLiteral("frame %1").arg(i)));
            QVERIFY2(frame == wholeFrame(*fresh, view.now(), size, view.plainColour()),
                     qPrintable(QStringLiteral("frame %1 at %2 s").arg(i).arg(view.now())));
        }
    }

    // Every family drawn by hand has its own scene; a region stand-in keeps its region's palette.
    void everyHandMadeFamilyHasItsOwnScene()
    {
        QSet<SceneKind> drawn;
        for (const SceneSpec &spec : handMadeSceneSpecs()) {
            const std::unique_ptr<Scene> scene = makeLivingScene(spec);
            QVERIFY(scene);
            auto *region = dynamic_cast<RegionScene *>(scene.get());
            if (spec.kind == SceneKind::region) {
                QVERIFY(region);
                QCOMPARE(&region->palette(), &regionPalette(spec.region));
            } else if (spec.kind != SceneKind::recipe) {
                QVERIFY2(!region, qPrintable(enumText(spec.kind)));
                drawn.insert(spec.kind);
            }
        }
        QCOMPARE(drawn, (QSet<SceneKind>{SceneKind::eden, SceneKind::exodusSea, SceneKind::psalmPasture,
                                         SceneKind::jonahStorm, SceneKind::revelationRiver}));
    }

    void pulseTiming()
    {
        QCOMPARE(sceneSweepPeakAlpha(1.6), 0.16);
        QVERIFY(qAbs(sceneSweepPeakAlpha(2.29) - 0.16) < 1e-9);
        QVERIFY(qAbs(sceneSweepPeakAlpha(0) - 0.8) < 1e-9);
        QCOMPARE(sceneMistStrength(2.2), 0.0);
        QVERIFY(sceneMistStrength(0.66) > 0.99);
        const QSize wide(1920, 800);
        // Nothing at 2.3 s.
        QCOMPARE(pulseImage(ScenePulseKind::correct, 2.3, wide).pixel(960, 700), qRgb(0, 0, 0));
        // At rest the sweep's bright line and the mist reach both canvas edges.
        const QImage mist = pulseImage(ScenePulseKind::wrong, 0.66, wide);
        const SceneTransform transform = SceneTransform::fit(QSizeF(wide), 24);
        const int y = int(transform.dy + 800 * transform.scale);
        auto lit = [](const QImage &image, int x, int y) { return qRed(image.pixel(x, y)) > 0; };
        auto px = [&transform](double designX) { return int(transform.dx + designX * transform.scale); };
        // Far outside the design column in the middle of the canvas.
        QVERIFY(px(0) > 700 && px(430) < 1220);
        QVERIFY(lit(mist, 100, y) && lit(mist, 1820, y));
        // The sweep's bright line starts left of the design column and comes to rest right of it.
        QVERIFY(lit(pulseImage(ScenePulseKind::correct, 0, wide), px(-215), y));
        QVERIFY(lit(pulseImage(ScenePulseKind::correct, 1.6, wide), px(645), y));
        QVERIFY(!lit(pulseImage(ScenePulseKind::correct, 1.6, wide), px(-215), y));
    }

    // The sweep's band fades in below its top instead of being cut off there.
    void sweepHasNoHardTopEdge()
    {
        const QSize size(1920, 800);
        const SceneTransform transform = SceneTransform::fit(QSizeF(size), 24);
        const QImage sweep = pulseImage(ScenePulseKind::correct, 0.8, size);
        const auto brightestIn = [&](double designY) {
            const int row = int(transform.dy + designY * transform.scale);
            int brightest = 0;
            for (int x = 0; x < sweep.width(); ++x)
                brightest = std::max(brightest, qRed(sweep.pixel(x, row)));
            return brightest;
        };
        const int deep = brightestIn(700);
        QVERIFY(deep > 60);
        QCOMPARE(brightestIn(420), 0);
        // Just under the top the line is a glimmer of what it is lower down, and it brightens row by row.
        QVERIFY2(brightestIn(432) * 8 < deep, qPrintable(QStringLiteral("%1 of %2").arg(brightestIn(432)).arg(deep)));
        int previous = brightestIn(432);
        for (double designY = 440; designY <= 560; designY += 8) {
            const int now = brightestIn(designY);
            QVERIFY2(now >= previous && now - previous < deep / 3,
                     qPrintable(QStringLiteral("%1 after %2 at y %3").arg(now).arg(previous).arg(designY)));
            previous = now;
        }
    }

    void chapterWord()
    {
        const SceneTransform transform = SceneTransform::fit(QSizeF(430, 932), 0);
        ChapterWordView word;
        word.resize(430, 932);
        const OriginalWord tree{QStringLiteral("ξύλον ζωῆς"), QStringLiteral("xylon zōēs"), QStringLiteral("tree of life"),
                                {QStringLiteral("G3586")}, false, QStringLiteral("Genesis 2:9")};
        word.setWord(tree, transform, 1, true);
        QVERIFY(!word.runsRightToLeft());
        QVERIFY(word.wordFont().families().contains(QStringLiteral("Georgia")));
        QCOMPARE(word.lines().last(), QStringLiteral("ECHO · GENESIS 2:9"));
        const OriginalWord storm{QStringLiteral("סַעַר"), QStringLiteral("sa‘ar"), QStringLiteral("storm"),
                                 {QStringLiteral("H5591")}, true, std::nullopt};
        word.setWord(storm, transform, 1, true);
        QVERIFY(word.runsRightToLeft());
        QCOMPARE(word.wordFont().families(), QStringList{QStringLiteral("NotoSerifHebrew")});
        QCOMPARE(word.lines().size(), 2);
        const double top = word.blockRect().top();
        word.setWord(storm, transform, 0.5, true);
        QCOMPARE(word.opacity(), 0.5);
        QCOMPARE(word.blockRect().top(), top + 5 * transform.scale);
        word.setWord(storm, transform, 0, true);
        QVERIFY(word.lines().isEmpty());
    }
};

LECTORIO_TEST(LivingSceneViewTest)

#include "living_scene_view_test.moc"
