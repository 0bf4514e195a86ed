/*
 * Drives a recipe scene from its inputs to painted pixels and checks each stage on the way. A beat
 * and a set of missed beats go in through apply with a time in seconds; the timeline turns them
 * into moves, valuesAt samples those moves, and recipeStrengths combines the sample with a frame
 * into what gets drawn. RecipeTargets is also tested alone, as the resting state the moves lead
 * to. The tests build their own scenes, and apply has to come before valuesAt because the moves
 * start at the time given to apply.
 */
#include "features/living_scene/application/recipes/recipe_tables.h"
#include "features/living_scene/application/region_palette.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_paint.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"
#include "features/living_scene/presentation/scenes/region/region_scene.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The beat fills both number fields of the state, and the trailing false keeps the word hidden. A
// beat listed in missed has an effect once the scene has reached it.
SceneInputs recipeInputsAt(int beat, QSet<int> missed = {})
{
    return {SceneState{beat, std::move(missed), beat}, false};
}

SceneSpec recipeSceneSpec(SceneRecipe recipe)
{
    return recipeSpec(recipe, Region::law);
}

SceneRecipe testRecipe(SkyMood sky, QList<Motif> motifs, Terrain terrain = Terrain::hills)
{
    return r(QStringLiteral("test.1"), sky, terrain, QStringLiteral("A test."), QStringLiteral("the test"),
             std::move(motifs));
}

// Four motifs at beats 2, 3, 4 and 6, as most rows have them.
SceneRecipe usualTestRecipe(SkyMood sky)
{
    // The order fixes the indexes used by the tests: motifs 0, 1, 2 and 3 belong to beats 2, 3, 4
    // and 6.
    return testRecipe(sky, {m(MotifKind::tents, 2, 215, 805), m(MotifKind::well, 3, 330, 795),
                            m(MotifKind::tree, 4, 110, 700), m(MotifKind::stars, 6, 215, 400)});
}

// The cast is unchecked, so the values must come from a recipe scene. The returned reference does
// not share ownership: something else has to keep the object alive while it is used.
const RecipeValues &recipeSceneValues(const std::shared_ptr<const SceneValues> &values)
{
    return static_cast<const RecipeValues &>(*values);
}

// Time 0 with the moving flag off, so effects that depend on the frame time take their resting
// strength.
SceneFrame recipeStillFrame(QSize size = {1280, 800})
{
    return {SceneTransform::fit(QSizeF(size), 24), kScenePaperColor, 0, false};
}

// The highest value a move reaches, sampled every 10 ms.
double peakOfMove(const TimedValue &value, double from, double to)
{
    // Starting from 0 means that a move staying below 0 would report 0.
    double peak = 0;
    for (double t = from; t <= to; t += 0.01)
        peak = std::max(peak, value.at(t));
    return peak;
}

} // namespace

class RecipeSceneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The scene type follows from the spec: one that carries a recipe gives a RecipeScene, while a
    // plain region spec gives a RegionScene.
    void theFactoryBuildsARecipeSceneForARecipeSpec()
    {
        const SceneSpec spec = recipeSceneSpec(usualTestRecipe(SkyMood::day));
        const std::unique_ptr<Scene> scene = makeLivingScene(spec);
        auto *recipe = dynamic_cast<RecipeScene *>(scene.get());
        // The cast gives null for another scene type, and QVERIFY leaves the test then, before the
        // pointer is used below.
        QVERIFY(recipe);
        QCOMPARE(recipe->recipe(), *spec.recipe);
        QCOMPARE(recipe->faded().amount(), 0.12);
        QCOMPARE(recipe->glowingFaded().amount(), 0.5);
        QVERIFY(dynamic_cast<RegionScene *>(makeLivingScene(SceneResolver::regionSpec(Region::law)).get()));
    }

    // At beat 0 the sun is already drawn, faint and 18 units low, although glow is 0. Its
    // strengths therefore have a base of their own and are not simply multiplied by glow.
    void beatZeroOfALightRecipeIsBareLand()
    {
        RecipeScene scene(recipeSceneSpec(usualTestRecipe(SkyMood::day)));
        scene.apply(recipeInputsAt(0), 0);
        const RecipeValues &v = recipeSceneValues(scene.valuesAt(10));
        QCOMPARE(v.glow, 0.0);
        QCOMPARE(v.land, 0.0);
        QCOMPARE(v.mist, 0.95);
        QCOMPARE(v.motes, 0.0);
        QCOMPARE(v.birds, 0.0);
        QCOMPARE(v.rays, 0.0);
        QCOMPARE(v.motifs, QList<double>(4, 0.0));
        const RecipeStrengths k = recipeStrengths(false, v, recipeStillFrame());
        QVERIFY(k.sun);
        QCOMPARE(k.sunOpacity, 0.55);
        QCOMPARE(k.sunOffset, 18.0);
        QCOMPARE(k.warmGlow, 0.16);
        QCOMPARE(k.rays, 0.0);
        QCOMPARE(k.stars, 0.0);
        QCOMPARE(k.nightBand, 0.0);
        // Beat 1 wakes the whole land and the sun at once, 60 units high.
        scene.apply(recipeInputsAt(1), 20);
        const RecipeValues &woken = recipeSceneValues(scene.valuesAt(30));
        QCOMPARE(woken.glow, 1.0);
        QCOMPARE(woken.land, 1.0);
        QCOMPARE(recipeStrengths(false, woken, recipeStillFrame()).sunOffset, -60.0);
        // The land move started at 20 and takes 2.6 seconds.
        QCOMPARE(scene.landSettledAt(), 22.6);
    }

    // Motifs sharing a beat start 0.1 seconds apart in list order. The delay is counted within the
    // beat, so a motif of another beat does not add to it.
    void motifsOfOneBeatAreStaggered()
    {
        RecipeScene first(
            recipeSceneSpec(testRecipe(SkyMood::day, {m(MotifKind::tree, 0, 110, 700), m(MotifKind::palm, 0, 320, 700),
                                                      m(MotifKind::birds, 6, 215, 700)})));
        // Motifs of beat 0 grow in at the first apply, before any answer.
        first.apply(recipeInputsAt(0), 0);
        const QList<TimedValue> &grown = first.timeline().motifs();
        QCOMPARE(grown.at(0).start + grown.at(0).delay, 0.0);
        QCOMPARE(grown.at(1).start + grown.at(1).delay, 0.1);
        QCOMPARE(grown.at(2).to, 0.0);
        // At 0.05 the first motif has begun, while the second still waits for its delay of 0.1. At
        // 1.9 both stand, since the second ends at 0.1 + 1.8.
        QVERIFY(recipeSceneValues(first.valuesAt(0.05)).motifs.at(0) > 0);
        QCOMPARE(recipeSceneValues(first.valuesAt(0.05)).motifs.at(1), 0.0);
        QCOMPARE(recipeSceneValues(first.valuesAt(1.9)).motifs, (QList<double>{1, 1, 0}));

        const double T = 40;
        RecipeScene three(recipeSceneSpec(
            testRecipe(SkyMood::dawn, {m(MotifKind::tents, 2, 215, 805), m(MotifKind::well, 3, 330, 795),
                                       m(MotifKind::altar, 3, 215, 770), m(MotifKind::tree, 3, 110, 700),
                                       m(MotifKind::stars, 6, 215, 400)})));
        // Beat 2 is applied 40 seconds earlier, so its motif has long finished growing when the
        // three motifs of beat 3 start.
        three.apply(recipeInputsAt(2), 0);
        three.apply(recipeInputsAt(3), T);
        for (int k = 0; k < 3; ++k) {
            // Index 0 is the motif of beat 2, so 1 + k picks the three of beat 3. Their moves end
            // at 41.8, 41.9 and 42.0.
            const TimedValue &move = three.timeline().motifs().at(1 + k);
            QCOMPARE(move.start, T);
            QVERIFY(qAbs(move.delay - 0.1 * k) < 1e-12);
            QCOMPARE(move.duration, 1.8);
            QCOMPARE(move.curve, kGrowCurve);
            QCOMPARE(move.at(T + 0.1 * k), 0.0);
            QCOMPARE(move.endTime(), T + 0.1 * k + 1.8);
            // The growth curve overshoots: a motif swells 2 to 4 % past full size before it
            // settles at 1. Sampling up to 42.2 covers the latest of the three ends.
            const double peak = peakOfMove(move, T, T + 2.2);
            QVERIFY2(peak > 1.02 && peak < 1.04, qPrintable(QString::number(peak)));
        }
        // The motif of beat 2 already stood: it does not move again.
        QCOMPARE(three.timeline().motifs().at(0).start, 0.0);
    }

    // Going from beat 2 straight to 4 starts the motifs of beats 3 and 4 both at 10 with no delay,
    // because each is the first of its own beat. The motif of beat 6 keeps its target of 0.
    void aJumpStartsEveryBeatItPassesTogether()
    {
        RecipeScene scene(recipeSceneSpec(usualTestRecipe(SkyMood::golden)));
        scene.apply(recipeInputsAt(2), 0);
        scene.apply(recipeInputsAt(4), 10);
        const TimedValue &beat3 = scene.timeline().motifs().at(1);
        const TimedValue &beat4 = scene.timeline().motifs().at(2);
        QCOMPARE(beat3.start, 10.0);
        QCOMPARE(beat4.start, 10.0);
        QCOMPARE(beat3.delay, 0.0);
        QCOMPARE(beat4.delay, 0.0);
        QCOMPARE(scene.timeline().motifs().at(3).to, 0.0);
    }

    // Qt Test runs this function first, then calls the test of the same name once per row. A
    // missed beat lowers its own values: beat 1 the glow and land, 5 the mist clearing, 6 the
    // birds and 7 the rays.
    void missedBeatsRestLower_data()
    {
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::addColumn<QList<double>>("expected"); // glow, land, mist, motes, birds, rays
        QTest::addColumn<QList<bool>>("flags");      // glow, land, birds, rays faded
        QTest::newRow("beat 1 missed") << 4 << QList<int>{1} << QList<double>{0.5, 0.38, 0.95, 0, 0, 0}
                                       << QList<bool>{true, true, false, false};
        // Mist is a value that falls: 0.95 before beat 5 and 0.5 once that beat is answered. A
        // miss stops it at 0.75, and no faded flag is set for it.
        QTest::newRow("beat 5 missed") << 5 << QList<int>{5} << QList<double>{1, 1, 0.75, 0, 0, 0}
                                       << QList<bool>{false, false, false, false};
        QTest::newRow("beat 6 missed") << 6 << QList<int>{6} << QList<double>{1, 1, 0.5, 0, 0.3, 0}
                                       << QList<bool>{false, false, true, false};
        QTest::newRow("beat 7 missed") << 7 << QList<int>{7} << QList<double>{1, 1, 0.5, 1, 1, 0.5}
                                       << QList<bool>{false, false, false, true};
        // Beat 5 is marked missed while the scene stands at 3, so nothing is dimmed yet and the
        // mist keeps its 0.95.
        QTest::newRow("missed ahead of the beat")
            << 3 << QList<int>{5} << QList<double>{1, 1, 0.95, 0, 0, 0} << QList<bool>{false, false, false, false};
    }

    void missedBeatsRestLower()
    {
        QFETCH(int, beat);
        QFETCH(QList<int>, missed);
        QFETCH(QList<double>, expected);
        QFETCH(QList<bool>, flags);
        // A light recipe whose beat 6 has no motif: the default birds fly.
        const SceneRecipe recipe =
            testRecipe(SkyMood::day, {m(MotifKind::tents, 2, 215, 805), m(MotifKind::well, 3, 330, 795),
                                      m(MotifKind::lamp, 5, 110, 795)});
        const RecipeTargets t(recipe, recipeInputsAt(beat, QSet<int>(missed.cbegin(), missed.cend())).state, false);
        QCOMPARE((QList<double>{t.glow, t.land, t.mist, t.motes, t.birds, t.rays}), expected);
        QCOMPARE((QList<bool>{t.glowFaded, t.landFaded, t.birdsFaded, t.raysFaded}), flags);
        // A missed motif still grows to full size; the miss is kept apart in motifMissed. In the
        // row "beat 5 missed" the lamp has target 1.0 and its flag set, while in the last row it
        // has 0.0 and no flag.
        for (qsizetype i = 0; i < recipe.motifs.size(); ++i) {
            const int motifBeat = recipe.motifs[i].beat;
            QCOMPARE(t.motifs[i], beat >= motifBeat ? 1.0 : 0.0);
            QCOMPARE(t.motifMissed[i], beat >= motifBeat && missed.contains(motifBeat));
        }
    }

    void aMissedFirstBeatLeavesTheSunLow()
    {
        RecipeScene scene(recipeSceneSpec(usualTestRecipe(SkyMood::dawn)));
        // Applying at kSceneLongAgo puts the moves so far in the past that they are over by time
        // 0, which makes valuesAt(0) the resting state.
        scene.apply(recipeInputsAt(3, {1}), kSceneLongAgo);
        const RecipeValues &v = recipeSceneValues(scene.valuesAt(0));
        QCOMPARE(v.glow, 0.5);
        QCOMPARE(v.land, 0.38);
        QVERIFY(v.glowFaded && v.landFaded);
        const RecipeStrengths k = recipeStrengths(false, v, recipeStillFrame());
        // With glow at 0.5 the sun is halfway between its two offsets: 18 - 0.5 × 78 = -21. Its
        // opacity follows the same way, 0.55 + 0.5 × 0.45 = 0.775.
        QCOMPARE(k.sunOffset, -21.0);
        QCOMPARE(k.sunOpacity, 0.775);
    }

    void aMotifAtBeatSixTakesTheBirdsPlaceInAnyMood_data()
    {
        QTest::addColumn<int>("sky");
        // The loop relies on the moods being numbered without gaps from dawn to glory.
        for (int sky = int(SkyMood::dawn); sky <= int(SkyMood::glory); ++sky)
            QTest::newRow(qPrintable(enumText(SkyMood(sky)))) << sky;
    }

    // Default birds need two things: no motif at beat 6 and a light sky. The second recipe has its
    // late motif at beat 7, which does not displace them.
    void aMotifAtBeatSixTakesTheBirdsPlaceInAnyMood()
    {
        QFETCH(int, sky);
        const SceneState grown = recipeInputsAt(7).state;
        QCOMPARE(RecipeTargets(usualTestRecipe(SkyMood(sky)), grown, false).birds, 0.0);
        const SceneRecipe withoutSix =
            testRecipe(SkyMood(sky), {m(MotifKind::tents, 2, 215, 805), m(MotifKind::fire, 7, 215, 700)});
        QCOMPARE(RecipeTargets(withoutSix, grown, false).birds, isDarkSky(SkyMood(sky)) ? 0.0 : 1.0);
    }

    // A dark recipe swaps the sun, rays and birds for stars, the night band and motes. The first
    // argument of recipeStrengths selects this set, so it must agree with the mood of the recipe.
    void aNightRecipeHasStarsTheBandAndMotes()
    {
        RecipeScene scene(recipeSceneSpec(usualTestRecipe(SkyMood::night)));
        scene.apply(recipeInputsAt(7), kSceneLongAgo);
        const RecipeValues &v = recipeSceneValues(scene.valuesAt(0));
        const SceneFrame moving{SceneTransform::fit(QSizeF(1280, 800), 24), kScenePaperColor, 2, true};
        const RecipeStrengths k = recipeStrengths(true, v, moving);
        QVERIFY(!k.sun);
        QCOMPARE(k.rays, 0.0);
        QCOMPARE(k.birds, 0.0);
        QCOMPARE(k.stars, 1.0);
        QCOMPARE(k.nightBand, 1.0);
        QCOMPARE(k.motes, 1.0);
        // The glow breathes while the scene moves and rests between its extremes otherwise.
        QVERIFY(k.warmGlow >= 0.75 && k.warmGlow <= 1.0);
        // The resting glow is the middle of the breathing range: (0.75 + 1.0) / 2 = 0.875.
        QCOMPARE(recipeStrengths(true, v, recipeStillFrame()).warmGlow, 0.875);
        QVERIFY(recipeStrengths(true, v, {moving.transform, kScenePaperColor, 4, true}).warmGlow != k.warmGlow);
        // Motes rise at night before any answer.
        RecipeScene fresh(recipeSceneSpec(usualTestRecipe(SkyMood::night)));
        fresh.apply(recipeInputsAt(0), kSceneLongAgo);
        const RecipeStrengths early = recipeStrengths(true, recipeSceneValues(fresh.valuesAt(0)), moving);
        // By contrast, a light recipe has no motes at beat 0. The stars start at half strength,
        // and the band waits for later beats.
        QCOMPARE(early.motes, 1.0);
        QCOMPARE(early.nightBand, 0.0);
        QCOMPARE(early.stars, 0.5);
    }

    void aDarkMoodsOwnBackgroundLeavesItsSkyUnshifted()
    {
        const MoodPalette &night = moodPalette(SkyMood::night);
        RecipeShaders shaders(night, terrainPalette(Terrain::cityWall));
        // The gradient runs from the plain colour through the mood's background and its three sky
        // colours to the horizon. The two first entries are equal here because the shaders start
        // with the mood's own background as the plain colour.
        const QList<quint32> unshifted{*night.background, *night.background, night.sky[0],
                                       night.sky[1],      night.sky[2],      night.horizon};
        QCOMPARE(shaders.sky().colors(), unshifted);
        shaders.usePlain(*night.background);
        QCOMPARE(shaders.sky().colors(), unshifted);
        shaders.usePlain(0xFF202830);
        QCOMPARE(shaders.sky().colors().first(), 0xFF202830u);
        // Another plain colour replaces the first entry and shifts the three sky colours towards a
        // new blend, but the horizon at the end stays as it is.
        QVERIFY(shaders.sky().colors().mid(2, 3) != night.sky);
        QCOMPARE(shaders.sky().colors().last(), night.horizon);
        // A light mood against the paper keeps its own colours too.
        RecipeShaders day(moodPalette(SkyMood::day), terrainPalette(Terrain::hills));
        QCOMPARE(day.sky().colors().mid(2, 3), moodPalette(SkyMood::day).sky);
    }

    void aDarkMoodShadesItsLand()
    {
        // 70 % saturation, then × 0.58 with blue lifted by 0.0126, opaque.
        QCOMPARE(darkShade(0xFF808080), 0xFF4A4A4Du);
        // White shows the rounding: 255 × 0.58 = 147.9 becomes 148, or 0x94, and blue gains about
        // 3.2 to reach 151, or 0x97. The half-transparent alpha of the input is replaced by 0xFF.
        QCOMPARE(darkShade(0x80FFFFFF), 0xFF949497u);
        const TerrainPalette &wall = terrainPalette(Terrain::cityWall);
        const RecipeShaders night(moodPalette(SkyMood::night), wall);
        // Only the dark mood passes the terrain colours through darkShade; the day shaders below
        // take them unchanged and derive the dry ones by fading with 0.45.
        QCOMPARE(night.far.wet, (QList<quint32>{darkShade(wall.far[0]), darkShade(wall.far[1])}));
        const RecipeShaders day(moodPalette(SkyMood::day), wall);
        QCOMPARE(day.near.wet, wall.near);
        QCOMPARE(day.near.dry, FadedColors(0.45).all(wall.near));
    }

    void valuesAreKeptForTheExactTime()
    {
        RecipeScene scene(recipeSceneSpec(usualTestRecipe(SkyMood::day)));
        scene.apply(recipeInputsAt(3), 0);
        // Holding this pointer keeps the old values alive, so a newly made object cannot get the
        // same address and pass for the cached one.
        const auto a = scene.valuesAt(1);
        QCOMPARE(scene.valuesAt(1), a);
        QVERIFY(scene.valuesAt(1.5) != a);
        scene.apply(recipeInputsAt(4), 2);
        QVERIFY(scene.valuesAt(1.5) != a);
        // The settled values are the targets, and the word follows showWord.
        const auto settled = scene.settled({recipeInputsAt(7).state, true});
        QCOMPARE(settled->wordProgress(), 1.0);
        // The scene itself was last applied at beat 4, yet all four motifs are full here: settled
        // works from the inputs it is given, not from the running moves.
        QCOMPARE(recipeSceneValues(settled).motifs, QList<double>(4, 1.0));
    }

    void everyLayerPaintsOnAnyCanvas()
    {
        for (const char *key : {"daniel.6", "genesis.7", "exodus.25", "psalms.104", "ezra.3", "acts.27"}) {
            const QString id = QString::fromLatin1(key);
            // The result of find is used without a check, so each key listed above must exist in
            // the recipe table.
            RecipeScene scene(recipeSceneSpec(*kChapterRecipes().find(id)));
            scene.apply(recipeInputsAt(7, {2}), kSceneLongAgo);
            for (const QSize size : {QSize(1920, 800), QSize(420, 900)}) {
                QImage image(size, QImage::Format_ARGB32_Premultiplied);
                // Starting fully transparent makes the corner test meaningful: an opaque corner
                // pixel must have been painted by a layer. A wide and a tall canvas check both
                // directions in which the design area can fall short.
                image.fill(Qt::transparent);
                QPainter p(&image);
                const SceneFrame frame{SceneTransform::fit(QSizeF(size), 24), kScenePaperColor, 3, true};
                paintSceneLayers(p, scene, *scene.valuesAt(0), frame);
                // The painter has to finish before the image's pixels are read.
                p.end();
                for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)})
                    QVERIFY2(qAlpha(image.pixel(corner)) == 255, key);
            }
        }
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the moc output has to be included here, after
// the full class definition.
LECTORIO_TEST(RecipeSceneTest)
#include "recipe_scene_test.moc"
