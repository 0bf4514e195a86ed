/*
 * Draws single motifs into images and compares chosen pixels or painted bounds with the expected
 * shapes and colours, and checks the small functions that give the painters their timing and
 * geometry. Two rules run through the cases: with movement off, time must have no influence and
 * each part rests at a fixed pose; with movement on, a part must stay within a stated range. The
 * last arguments of paintedMotif are the value, night, the faded palette, movement and the time.
 * Sampled pixels are written as the anchor plus an offset, so the offsets read as units of the
 * motif's own drawing.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_garden.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_growth.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_lamps.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_objects.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_regalia.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_sky.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_structures.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "scene_pictures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using scene_pictures::paintedMotif;

QRect paintedBounds(const QImage &image)
{
    // Starts as a null rectangle, which joins with the first pixel to give just that pixel. An
    // image with nothing painted therefore returns an empty rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 8)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Looks for one visible pixel whose blue exceeds its red by more than 20. It works as a sign of a
// stray outline just for motifs whose own colours are never that blue, as with the fires below.
bool anyStrokeBlue(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            if (qAlpha(px) > 0 && qBlue(px) > qRed(px) + 20)
                return true;
        }
    return false;
}

} // namespace

class MotifPaintersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theDispatchDrawsTheBuiltKinds()
    {
        const QSet<MotifKind> built{
            MotifKind::fire,    MotifKind::smoke,       MotifKind::flamingSword, MotifKind::hiding,
            MotifKind::serpent, MotifKind::seedlings,   MotifKind::flowers,      MotifKind::grapes,
            MotifKind::vine,    MotifKind::wheat,       MotifKind::altar,        MotifKind::lampstand,
            MotifKind::lamp,    MotifKind::cloudPillar, MotifKind::fish,         MotifKind::lions,
            MotifKind::well,    MotifKind::harp,        MotifKind::potter,       MotifKind::throne,
            MotifKind::scroll,  MotifKind::moon,        MotifKind::stars,        MotifKind::star,
            MotifKind::rainbow, MotifKind::wall,        MotifKind::tents,        MotifKind::tower,
            MotifKind::boat,    MotifKind::ark,         MotifKind::birds,        MotifKind::dove,
            MotifKind::ravens,  MotifKind::flock,       MotifKind::palm,         MotifKind::tree,
            MotifKind::city,    MotifKind::tomb,        MotifKind::cross,        MotifKind::columns,
            MotifKind::ladder,  MotifKind::river,
            MotifKind::embers,  MotifKind::wind,        MotifKind::locusts,      MotifKind::manna,
            MotifKind::rain,    MotifKind::hail,        MotifKind::mountain,     MotifKind::glory,
            MotifKind::lightning};
        // A set drops duplicates, so the size confirms that no kind is listed twice. The loop then
        // checks both directions: a listed kind has a painter, and a kind not listed has none.
        QCOMPARE(built.size(), 51);
        for (int kind = 0; kind < kMotifKindCount; ++kind)
            QCOMPARE(bool(motifPainters()[std::size_t(kind)]), built.contains(MotifKind(kind)));
    }

    void theVariantChoosesTheFire_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("form");
        QTest::newRow("0") << 0 << int(FireForm::open);
        QTest::newRow("1") << 1 << int(FireForm::bush);
        QTest::newRow("2") << 2 << int(FireForm::furnace);
        // A variant with no form of its own falls back to the open fire.
        QTest::newRow("3") << 3 << int(FireForm::open);
    }

    void theVariantChoosesTheFire()
    {
        QFETCH(int, variant);
        QFETCH(int, form);
        QCOMPARE(int(fireForm(variant)), form);
        // Each form is drawn in fills alone, whatever pen the canvas holds.
        const QImage image = paintedMotif(&paintFire, m(MotifKind::fire, 2, 215, 700, {.v = variant}), 1);
        // An empty picture would pass the colour check as well, so the fire must first be shown to
        // have painted something.
        QVERIFY(!paintedBounds(image).isEmpty());
        QVERIFY(!anyStrokeBlue(image));
    }

    void aStillFireStandsUpright()
    {
        // Several phases are tried because flames differ by phase when they move; at rest the
        // phase must drop out along with the time.
        for (const double phase : {0.0, 2.5, 5.0}) {
            const FlameSway still = flameSway(3.7, phase, false);
            QCOMPARE(still.flicker, 1.0);
            QCOMPARE(still.lean, 0.0);
            const FlameSway moving = flameSway(3.7, phase, true);
            QVERIFY(moving.flicker >= 0.75 && moving.flicker <= 1.05);
            QVERIFY(qAbs(moving.lean) <= 0.08);
        }
        // The glow rests at its brightest, 1, and when moving it dips to no less than 0.85.
        QCOMPARE(fireGlowPulse(1.2, false), 1.0);
        QVERIFY(fireGlowPulse(0.8, true) >= 0.85 && fireGlowPulse(0.8, true) <= 1.0);
        // Two still frames at different times are the same picture.
        const Motif bush = m(MotifKind::fire, 2, 215, 700, {.v = 1});
        QCOMPARE(paintedMotif(&paintFire, bush, 1, false, nullptr, false, 1),
                 paintedMotif(&paintFire, bush, 1, false, nullptr, false, 9));
        // The counterpart with movement on: 0.4 later the picture has to differ, which shows that
        // the equality above is not due to a fire that never moves.
        QVERIFY(paintedMotif(&paintFire, bush, 1, false, nullptr, true, 1) !=
                paintedMotif(&paintFire, bush, 1, false, nullptr, true, 1.4));
    }

    void smokeRisesAtFixedPhasesWhenStill()
    {
        // The seven puffs rest evenly spread along the rise, each in the middle of its seventh:
        // puff 0 at 0.5 / 7, puff 3 at exactly 0.5, puff 6 at 6.5 / 7. Time 12.3 has no effect.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(smokePhase(i, 12.3, false), (i + 0.5) / 7);
        // The moving phase wraps round, so 1 itself is excluded: it would be the same place as 0.
        QVERIFY(smokePhase(2, 12.3, true) >= 0 && smokePhase(2, 12.3, true) < 1);
        const SmokePuff first = smokePuff(0, 0);
        QCOMPARE(first.y, -20.0);
        QCOMPARE(first.radius, 10.0);
        // A puff begins invisible, so its return from the top of the rise to the bottom does not
        // show as a jump.
        QCOMPARE(first.opacity, 0.0);
        const SmokePuff half = smokePuff(3, 0.5);
        // Halfway along its rise the puff is 75 units higher than at the start, -20 - 75 = -95,
        // and has widened from 10 to 23.
        QCOMPARE(half.y, -95.0);
        QCOMPARE(half.radius, 23.0);
        QCOMPARE(half.opacity, 0.225);
        QCOMPARE(half.x, 12 * std::sin(2.5 + 3) + 6);
        // Early in the rise two fades act together: 0.95 is what remains of the slow fade-out at
        // phase 0.05, and 0.5 is the fade-in, half done by then.
        QCOMPARE(smokePuff(1, 0.05).opacity, 0.45 * 0.95 * 0.5);
    }

    void growingFireSwellsWhileSmokeKeepsItsSize()
    {
        const Motif fire = m(MotifKind::fire, 2, 215, 700, {.s = 0.8});
        const QRect settled = paintedBounds(paintedMotif(&paintFire, fire, 1));
        // The overshoot of 1.03 goes into the size, so the arriving fire must enclose the settled
        // one on all sides.
        const QRect arriving = paintedBounds(paintedMotif(&paintFire, fire, 1.03));
        QVERIFY(arriving.height() > settled.height());
        QVERIFY(arriving.contains(settled));
        const Motif smoke = m(MotifKind::smoke, 3, 215, 700);
        const QImage faint = paintedMotif(&paintSmoke, smoke, 0.5);
        const QImage full = paintedMotif(&paintSmoke, smoke, 1);
        // The same puffs at the same places; only the faintest edge pixels drop below the threshold.
        QVERIFY((paintedBounds(faint).center() - paintedBounds(full).center()).manhattanLength() <= 2);
        QVERIFY(qAbs(paintedBounds(faint).width() - paintedBounds(full).width()) <= 4);
        // With place and size unchanged, the value can show itself in the opacity alone.
        QVERIFY(qAlpha(faint.pixel(215, 620)) < qAlpha(full.pixel(215, 620)));
        // Smoke by night is grey-blue, by day warm grey.
        const QRgb night = paintedMotif(&paintSmoke, smoke, 1, true).pixel(215, 620);
        // The night colour is recognised by blue above red, without fixing the exact shade, since
        // overlapping puffs blend.
        QVERIFY(qBlue(night) > qRed(night));
    }

    void theMoonIsFullUnlessItIsTheCrescent()
    {
        const Motif full = m(MotifKind::moon, 4, 320, 400);
        const Motif crescent = m(MotifKind::moon, 4, 320, 400, {.v = 1});
        const QPoint shadowed(320 + 6, 400 - 3); // inside the shadow disc, up and right
        const QRgb fullPx = paintedMotif(&paintMoonMotif, full, 1).pixel(shadowed);
        const QRgb crescentPx = paintedMotif(&paintMoonMotif, crescent, 1).pixel(shadowed);
        // The same point is read in both pictures: moon colour when full, the dark shadow colour
        // when variant 1 lays its disc over it.
        QCOMPARE(fullPx, 0xFFE6EDF3u);
        QCOMPARE(crescentPx, 0xFF0E1826u);
        // Its left edge stays lit in both.
        QCOMPARE(paintedMotif(&paintMoonMotif, crescent, 1).pixel(320 - 10, 400), 0xFFE6EDF3u);
        QCOMPARE(moonBreath(5, false), 1.0);
        QCOMPARE(brightStarBreath(5, false), 1.0);
        // Breathing just dims: 1 is both the resting value and the upper limit.
        QVERIFY(moonBreath(5, true) >= 0.85 && moonBreath(5, true) <= 1.0);
        // The moon keeps its size as it enters.
        QVERIFY((paintedBounds(paintedMotif(&paintMoonMotif, full, 0.4)).center() -
                 paintedBounds(paintedMotif(&paintMoonMotif, full, 1)).center())
                    .manhattanLength() <= 2);
    }

    void theRainbowUnrollsFromItsLeftFoot()
    {
        // The sweep is 180 degrees times the value, so 0.5 gives a quarter circle. An overshoot
        // stops at 180, or the bow would run on below its right foot.
        QCOMPARE(rainbowSweepDegrees(0.5), 90.0);
        QCOMPARE(rainbowSweepDegrees(1.03), 180.0);
        // The first argument is night, which lowers the full opacity from 0.5 to 0.35. The value
        // then scales it: 0.5 × 0.5 = 0.25.
        QCOMPARE(rainbowOpacity(false, 1), 0.5);
        QCOMPARE(rainbowOpacity(true, 1), 0.35);
        QCOMPARE(rainbowOpacity(false, 0.5), 0.25);
        QCOMPARE(rainbowBandRadius(0, 1), 250.0);
        // Bands lie 7 units apart inside a radius of 250, all times the scale: 250 × 0.8 = 200,
        // less 6 × 7 × 0.8 = 33.6 for band 6.
        QCOMPARE(rainbowBandRadius(6, 0.8), 200 - 33.6);
        const Motif bow = m(MotifKind::rainbow, 3, 215, 640, {.s = 0.8});
        const QImage half = paintedMotif(&paintRainbow, bow, 0.5);
        // Band 3 is the middle of bands 0 to 6, so small rounding in the sampled pixels still
        // lands on the bow. Its radius is 200 - 16.8 = 183.2.
        const double r = rainbowBandRadius(3, 0.8);
        QVERIFY(qAlpha(half.pixel(int(215 - r), 630)) > 0); // the left foot
        QVERIFY(qAlpha(half.pixel(200, int(640 - r))) > 0); // just left of the top
        QCOMPARE(qAlpha(half.pixel(230, int(640 - r))), 0); // just right of it
        QCOMPARE(qAlpha(half.pixel(int(215 + r), 630)), 0); // the right foot
        // The right foot, bare at half value, is now painted, so the sweep has gone all the way
        // round.
        const QImage full = paintedMotif(&paintRainbow, bow, 1);
        QVERIFY(qAlpha(full.pixel(int(215 + r), 630)) > 0);
        QVERIFY(qAlpha(paintedMotif(&paintRainbow, bow, 1, true).pixel(int(215 - r), 630)) <
                qAlpha(full.pixel(int(215 - r), 630)));
    }

    void theBrightStarsBodyGrowsItsGlowDoesNot()
    {
        const Motif star = m(MotifKind::star, 6, 300, 380, {.s = 1.3});
        const QImage small = paintedMotif(&paintBrightStar, star, 0.3);
        const QImage full = paintedMotif(&paintBrightStar, star, 1);
        // The rays reach 60 × s either way.
        QVERIFY(qAlpha(small.pixel(300, 380 - 70)) > 0);
        // At scale 1.3 the rays reach 78 units, so a point 70 above the anchor is inside them. It
        // is painted at value 0.3 too, where rays that grew with the value would reach 23.
        QVERIFY(qAlpha(full.pixel(300, 380 - 70)) > 0);
        const FadedColors grey(0.5);
        const QRgb greyed = paintedMotif(&paintBrightStar, star, 1, false, &grey).pixel(300, 380);
        // The centre shows the body's colour passed through the palette and nothing blended over
        // it, so an exact match can be asked for.
        QCOMPARE(greyed, grey.of(0xFFFFFCF2));
    }

    void objectsRestWhenStill()
    {
        // The rest pose is the middle of the bob's range of 0 to 6, not its end, and the pixel
        // offsets below count with these 3 units.
        QCOMPARE(fishBob(7, false), 3.0);
        QVERIFY(fishBob(7, true) >= 0 && fishBob(7, true) <= 6);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fishDropletRise(i, 7, false), 0.5);
        // The first argument is the lion's own offset from the anchor, -30 or 32, the same offsets
        // that place the heads in the den case.
        QCOMPARE(lionTailSwing(-30, 7, false), 0.0);
        QCOMPARE(lionTailSwing(32, 7, false), 0.0);
        QVERIFY(qAbs(lionTailSwing(32, 7, true)) <= 2);
        QCOMPARE(wellRopeSway(7, false), 0.0);
        // The still fish lies 3 units low: its belly's lowest point at anchor + 14 + 3.
        const QImage fish = paintedMotif(&paintGreatFish, m(MotifKind::fish, 2, 215, 700), 1);
        // 16 lies just inside the belly's lowest point at 17 and 19 just outside, so a fish drawn
        // without its resting 3 units would fail the first check.
        QVERIFY(qAlpha(fish.pixel(200, 700 + 16)) > 0);
        QCOMPARE(qAlpha(fish.pixel(200, 700 + 19)), 0);
        // A droplet half-way up at 0.35 opacity: (-70, -40 - 15) from the anchor.
        QCOMPARE(qAlpha(fish.pixel(215 - 70, 700 + 3 - 55)), qRound(0.35 * 255));
        // The still rope hangs straight down to a centred bucket.
        const QImage well = paintedMotif(&paintWell, m(MotifKind::well, 3, 215, 795), 1);
        // The bucket's colour at the centre and 4 units to the left, with nothing at 7, fixes its
        // edge. A rope that swayed at rest would shift these pixels.
        QCOMPARE(well.pixel(215, 795 - 36), 0xFF7A6247u);
        QCOMPARE(well.pixel(215 - 4, 795 - 36), 0xFF7A6247u);
        QCOMPARE(qAlpha(well.pixel(215 - 7, 795 - 36)), 0);
    }

    void onlyTheDenVariantDrawsTheDen()
    {
        const QPoint inDen(215, 800 - 70);
        QCOMPARE(paintedMotif(&paintLions, m(MotifKind::lions, 2, 215, 800, {.v = 1}), 1).pixel(inDen), 0xFF14110Fu);
        // Without the variant the same point above the lions must stay fully transparent, not
        // merely another colour.
        QCOMPARE(qAlpha(paintedMotif(&paintLions, m(MotifKind::lions, 2, 215, 800), 1).pixel(inDen)), 0);
        // The lions face each other: each head sits towards the middle.
        const QImage lions = paintedMotif(&paintLions, m(MotifKind::lions, 2, 215, 800), 1);
        // The lions stand at -30 and 32 and each head is 22 units inward, so the heads are read at
        // x 207 and 225, on either side of the middle at 215.
        QCOMPARE(lions.pixel(215 - 30 + 22, 800 - 17), 0xFFB8925Au);
        QCOMPARE(lions.pixel(215 + 32 - 22, 800 - 17), 0xFFB8925Au);
    }

    void onlyTheFishFollowsTheNight()
    {
        const Motif lions = m(MotifKind::lions, 2, 215, 800, {.v = 1});
        // Whole images are compared, so a single pixel that depended on the night would fail.
        QCOMPARE(paintedMotif(&paintLions, lions, 1, true), paintedMotif(&paintLions, lions, 1, false));
        const Motif well = m(MotifKind::well, 2, 215, 795);
        QCOMPARE(paintedMotif(&paintWell, well, 1, true), paintedMotif(&paintWell, well, 1, false));
        const Motif fish = m(MotifKind::fish, 2, 215, 700);
        // The body is read at the anchor itself, which lies within the fish although it rests 3
        // units low.
        QCOMPARE(paintedMotif(&paintGreatFish, fish, 1, true).pixel(215, 700), 0xFF2B4152u);
        QCOMPARE(paintedMotif(&paintGreatFish, fish, 1, false).pixel(215, 700), 0xFF4F6B7Cu);
        // The eye keeps its colour by night.
        const QPoint eye(215 - 68, 700 - 11);
        QCOMPARE(paintedMotif(&paintGreatFish, fish, 1, true).pixel(eye),
                 paintedMotif(&paintGreatFish, fish, 1, false).pixel(eye));
    }

    void aNightAltarHasDarkStonesAndDaySmoke()
    {
        const Motif altar = m(MotifKind::altar, 2, 215, 770);
        const QImage night = paintedMotif(&paintAltar, altar, 1, true);
        // The base stone under the fire's glow: far darker by night.
        const QPoint base(215 - 28, 770 - 3);
        // The glow lightens the stone by night as well, so a wide margin of 60 in red is asked for
        // instead of an exact colour.
        QVERIFY(qRed(night.pixel(base)) + 60 < qRed(paintedMotif(&paintAltar, altar, 1, false).pixel(base)));
        // The topmost puff is the smoke's alone, in the day colour.
        const QPoint puff(215 + 24, 770 - 20 - 150 * 13 / 14);
        // The point follows from puff 6, which rests at phase 13/14: it has risen 20 + 150 ×
        // 13/14, about 159 units above the anchor, where neither stones nor fire reach.
        const QRgb smoke = night.pixel(puff);
        QVERIFY(qAlpha(smoke) > 0);
        const QRgb day = paintedMotif(&paintSmoke, altar, 1, false).pixel(puff);
        // The altar was drawn by night and the smoke on its own by day, at the same anchor. Equal
        // pixels mean that the altar does not pass the night on to its smoke.
        QCOMPARE(smoke, day);
        // The smoke fades in at full size while the altar grows.
        const QImage entering = paintedMotif(&paintAltar, altar, 0.5, true);
        // At half size the altar no longer reaches the stone 28 units left of the anchor, while
        // the smoke is still found at its full height.
        QCOMPARE(qAlpha(entering.pixel(base)), 0);
        QVERIFY(qAlpha(entering.pixel(puff)) > 0);
    }

    void aPillarStretchesWithItsValue()
    {
        for (int i = 0; i < 9; ++i) {
            // Nine puffs are stacked 30 units apart and shrink towards the top: puff 0 sits at -20
            // with radius 26, puff 8 at -260 with radius 19.6.
            const PillarPuff still = pillarPuff(i, 4, false);
            QCOMPARE(still.x, 0.0);
            QCOMPARE(still.y, -20.0 - 30 * i);
            QCOMPARE(still.radius, 26 - 0.8 * i);
            QVERIFY(qAbs(pillarPuff(i, 4, true).x) <= 3);
        }
        const Motif pillar = m(MotifKind::cloudPillar, 2, 215, 720);
        const QRect full = paintedBounds(paintedMotif(&paintCloudPillar, pillar, 1));
        const QRect half = paintedBounds(paintedMotif(&paintCloudPillar, pillar, 0.5));
        // Scaled up from the anchor: half as tall above it.
        QVERIFY(qAbs((720 - half.top()) - (720 - full.top()) / 2) <= 3);
        // The value stretches the pillar upwards alone. Uniform growth would halve the width too,
        // far beyond the 4 pixels allowed.
        QVERIFY(qAbs(half.width() - full.width()) <= 4);
        const QRgb fire =
            paintedMotif(&paintCloudPillar, m(MotifKind::cloudPillar, 2, 215, 720, {.v = 1}), 1).pixel(215, 700);
        const QRgb cloud = paintedMotif(&paintCloudPillar, pillar, 1).pixel(215, 700);
        // Compares how far red exceeds blue in each variant, so that brightness alone cannot pass
        // a pale cloud off as fire.
        QVERIFY(qRed(fire) - qBlue(fire) > qRed(cloud) - qBlue(cloud) + 40);
    }

    void aStillLampstandStandsItsFlamesUpright()
    {
        const Motif stand = m(MotifKind::lampstand, 2, 215, 790);
        QCOMPARE(paintedMotif(&paintLampstand, stand, 1, false, nullptr, false, 1),
                 paintedMotif(&paintLampstand, stand, 1, false, nullptr, false, 5));
        // Every arm tip carries a flame: the core just above each tip.
        const QImage image = paintedMotif(&paintLampstand, stand, 1);
        // Seven tips stand 14 units apart. An alpha above 128 asks for the flame's core, since a
        // faint glow from a neighbour would not be proof of a flame.
        for (const int x : {-42, -28, -14, 0, 14, 28, 42})
            QVERIFY2(qAlpha(image.pixel(215 + x, 790 - 76)) > 128, qPrintable(QString::number(x)));
        const QImage lamp = paintedMotif(&paintLamp, m(MotifKind::lamp, 3, 110, 795), 1);
        QCOMPARE(lamp.pixel(110, 795 - 4), 0xFF8C6B4Au);
    }

    void wallsCarryTheirMerlonsAndGates()
    {
        // A segment is given as its start and its width: one wall from -160 to 160 around the
        // anchor. Variant 1 breaks it into three.
        QCOMPARE(wallSegments(0), (QList<std::pair<double, double>>{{-160, 320}}));
        QCOMPARE(wallSegments(1).size(), 3);
        QCOMPARE(merlonCount(320), 20);
        // A merlon is 8 wide and the next starts 16 further on, and just whole ones count: 7.9
        // holds none and 8 holds one. A length of 30 holds those at 0 and 16, as a third would
        // start at 32.
        QCOMPARE(merlonCount(7.9), 0);
        QCOMPARE(merlonCount(8), 1);
        QCOMPARE(merlonCount(30), 2);
        // The last merlon of the single wall: from 304 to 312 after its start.
        const QImage whole = paintedMotif(&paintWallMotif, m(MotifKind::wall, 4, 215, 720), 1);
        // Merlon 20 starts at 19 × 16 = 304, so 308 is its middle. At 314 the sample is past it,
        // above the wall's top, and finds nothing.
        QCOMPARE(whole.pixel(215 - 160 + 308, 720 - 38), 0xFFE2D2A6u);
        QCOMPARE(qAlpha(whole.pixel(215 - 160 + 314, 720 - 38)), 0);
        QCOMPARE(whole.pixel(215, 720 - 8), 0xFFFFFCF1u); // the gate
        const QImage broken = paintedMotif(&paintWallMotif, m(MotifKind::wall, 4, 215, 720, {.v = 1}), 1);
        QCOMPARE(qAlpha(broken.pixel(215, 720 - 20)), 0);        // a gap, and no gate
        QCOMPARE(broken.pixel(215 - 30, 720 - 20), 0xFFE2D2A6u); // the middle segment
        QCOMPARE(broken.pixel(215 + 10, 720 - 6), 0xFFC4B283u);  // rubble in the gap
        const QImage night = paintedMotif(&paintWallMotif, m(MotifKind::wall, 4, 215, 720, {.v = 2}), 1, true);
        // Under variant 2 the gate is dark by night, unlike the pale gate of the default wall read
        // above.
        QCOMPARE(night.pixel(215, 720 - 8), 0xFF2A2E38u);
    }

    void aCampHasOneToSevenTents()
    {
        // Counts outside 1 to 7 are clamped, so a motif that asks for no tents still shows one.
        QCOMPARE(tentCount(0), 1);
        QCOMPARE(tentCount(12), 7);
        QCOMPARE(tentCount(5), 5);
        // The door flickers when both flags are set. With either one off it keeps the steady
        // strength of 0.9, whatever the time.
        QCOMPARE(tentDoorStrength(2, 3, true, false), 0.9);
        QCOMPARE(tentDoorStrength(2, 3, false, true), 0.9);
        QVERIFY(tentDoorStrength(2, 3, true, true) >= 0.6 && tentDoorStrength(2, 3, true, true) <= 1.0);
        // Three tents 62 × s apart: their feet keep their places as they grow in.
        const Motif camp = m(MotifKind::tents, 2, 215, 805, {.n = 3});
        // Each tent grows about its own foot. If the camp grew about the anchor instead, the outer
        // tents would stand at 31 units and not 62 at value 0.5.
        for (const double value : {0.5, 1.0})
            for (const int dx : {-62, 0, 62})
                QVERIFY(qAlpha(paintedMotif(&paintTents, camp, value).pixel(215 + dx, 805 - 2)) > 0);
        const QImage night = paintedMotif(&paintTents, camp, 1, true);
        const QRgb door = night.pixel(215 - 62, 805 - 4);
        // The door of the leftmost tent is read low down, where the light shows as strong red even
        // by night.
        QVERIFY(qRed(door) > 200);
    }

    void stillBoatsAndArksAreLevel()
    {
        QCOMPARE(boatRock(2, false), 0.0);
        QCOMPARE(arkRock(2, false), 0.0);
        QVERIFY(qAbs(boatRock(2, true)) <= 2);
        QVERIFY(qAbs(arkRock(2, true)) <= 1);
        // This picture also serves the check for level ends. Pixels at -34 and +33 mirror each
        // other about x 300, because a pixel covers the unit to the right of its coordinate.
        const QImage plain = paintedMotif(&paintBoat, m(MotifKind::boat, 2, 300, 700), 1);
        const QImage lantern = paintedMotif(&paintBoat, m(MotifKind::boat, 2, 300, 700, {.v = 1}), 1);
        // The lantern belongs to variant 1, so the same pixel must differ in the plain boat.
        QCOMPARE(lantern.pixel(300 - 26, 700 - 9), 0xFFF6CF86u);
        QVERIFY(plain.pixel(300 - 26, 700 - 9) != lantern.pixel(300 - 26, 700 - 9));
        // Level: the hull's ends stand at the same height.
        QCOMPARE(qAlpha(plain.pixel(300 - 34, 700 - 1)), qAlpha(plain.pixel(300 + 33, 700 - 1)));
        const QImage ark = paintedMotif(&paintArk, m(MotifKind::ark, 2, 215, 700), 1);
        // A window and the roof share one colour, so two points at known heights are needed to
        // tell that both are there.
        QCOMPARE(ark.pixel(215 - 35, 700 - 61), 0xFF5A4028u); // a window
        QCOMPARE(ark.pixel(215, 700 - 90), 0xFF5A4028u);      // the roof
        const QImage tower = paintedMotif(&paintTower, m(MotifKind::tower, 3, 215, 720), 1);
        QCOMPARE(tower.pixel(215 - 50, 720 - 2), 0xFFC79A6Bu);
        QCOMPARE(tower.pixel(215 + 56, 720 - 13), 0xFFA57A50u);
    }

    void regaliaStandStillAndIgnoreTheNight()
    {
        for (int i = 0; i < 7; ++i)
            QCOMPARE(harpStringQuiver(i, 3, false), 0.0);
        QVERIFY(qAbs(harpStringQuiver(3, 3, true)) <= 1.2);
        QCOMPARE(potterSpin(3, false), 0.0);
        // The spin is an angle that wraps, so a full turn of 2π is excluded as the same position
        // as 0.
        QVERIFY(potterSpin(4, true) >= 0 && potterSpin(4, true) < 2 * M_PI);
        QCOMPARE(potterClayHeight(3, false), 1.0);
        QCOMPARE(throneLampPulse(3, false), 1.0);
        // The still potter's mark spans 40 units: its ends, just inside, are drawn over the wheel.
        const QImage potter = paintedMotif(&paintPotter, m(MotifKind::potter, 3, 215, 795), 1);
        // Compares the mark's height with the bare wheel 3 units higher. Both ends are read
        // because a turned mark would look shorter and miss the points at 19.
        QVERIFY(potter.pixel(215 - 19, 795 - 37) != potter.pixel(215 - 19, 795 - 40));
        QVERIFY(potter.pixel(215 + 19, 795 - 37) != potter.pixel(215 + 19, 795 - 40));
        for (const MotifKind kind : {MotifKind::harp, MotifKind::potter, MotifKind::throne, MotifKind::scroll}) {
            // The painters are taken from the dispatch table, so this also shows that each of
            // these kinds is wired to a painter that draws something.
            const MotifPainter painter = motifPainters()[std::size_t(kind)];
            const Motif motif = m(kind, 3, 215, 795);
            const QImage day = paintedMotif(painter, motif, 1, false);
            QVERIFY(!paintedBounds(day).isEmpty());
            QCOMPARE(paintedMotif(painter, motif, 1, true), day);
        }
        const QImage scroll = paintedMotif(&paintScroll, m(MotifKind::scroll, 2, 215, 800), 1);
        QCOMPARE(scroll.pixel(215 + 20, 800 - 14), 0xFFF3E9D2u); // the last line ends at 16
        // 10 units right of the anchor the last line is still being written over, so the bare
        // scroll colour must not appear there.
        QVERIFY(scroll.pixel(215 + 10, 800 - 14) != 0xFFF3E9D2u);
    }

    void wheatGrowsUpAndStandsStraightWhenStill()
    {
        // The number asked for is held between 6 and 40; 24 lies inside and passes through
        // unchanged.
        QCOMPARE(wheatStalkCount(1), 6);
        QCOMPARE(wheatStalkCount(50), 40);
        QCOMPARE(wheatStalkCount(24), 24);
        for (int i = 0; i < 6; ++i) {
            const WheatStalk still = wheatStalk(i, 6, 215, 805, 1, 1, 4, false);
            QCOMPARE(still.sway, 0.0);
            // Heights repeat in steps of four, 26, 31, 36, 41 and then 26 again, and odd stalks
            // stand 5 units lower, so the field does not look like one even row.
            QCOMPARE(still.height, 26.0 + 5 * (i % 4));
            QCOMPARE(still.y, i % 2 == 1 ? 810.0 : 805.0);
            QVERIFY(qAbs(wheatStalk(i, 6, 215, 805, 1, 1, 4, true).sway) <= 2);
        }
        QCOMPARE(wheatStalk(0, 6, 215, 805, 1, 0.5, 0, false).height, 13.0);
        // Growth may overshoot, but wheat stops at 1.15 times its height: a value of 1.3 gives
        // 29.9, not 33.8. Sprouts have their own lower cap of 1.12.
        QCOMPARE(wheatStalk(0, 6, 215, 805, 1, 1.3, 0, false).height, 26 * 1.15);
        // Stalks are centred on the anchor and 12 units apart times the scale. The first of six is
        // 2.5 gaps to the left: 215 - 2.5 × 24 = 155.
        QCOMPARE(wheatStalk(0, 6, 215, 805, 2, 1, 0, false).x, 215 - 2.5 * 24);
        QCOMPARE(sproutGrowth(1.3), 1.12);
        QCOMPARE(sproutGrowth(0.4), 0.4);
    }

    void flowersGrowAtTheirOwnPlaces()
    {
        // Wherever the motif stands, the same sprouts at the same places.
        const QImage here = paintedMotif(&paintGrowth, m(MotifKind::flowers, 4, 110, 800), 1);
        const QImage there = paintedMotif(&paintGrowth, m(MotifKind::flowers, 4, 330, 700, {.s = 2}), 1);
        QVERIFY(!paintedBounds(here).isEmpty());
        // Anchor and scale both differ between the two motifs, so equal images show that neither
        // is used to place the flowers.
        QCOMPARE(here, there);
        QVERIFY(paintedMotif(&paintGrowth, m(MotifKind::seedlings, 4, 110, 800), 1) != here);
        // They grow in at full opacity: half grown is not half faded.
        const QImage half = paintedMotif(&paintGrowth, m(MotifKind::flowers, 4, 110, 800), 0.5);
        // Counts fully opaque pixels on every second row and column, which is enough to find one.
        // Sprouts faded to half would be expected to leave none.
        int opaque = 0;
        for (int y = 0; y < half.height(); y += 2)
            for (int x = 0; x < half.width(); x += 2)
                opaque += qAlpha(half.pixel(x, y)) == 255;
        QVERIFY(opaque > 0);
        for (const MotifKind kind : {MotifKind::grapes, MotifKind::vine, MotifKind::wheat})
            QVERIFY(
                !paintedBounds(paintedMotif(motifPainters()[std::size_t(kind)], m(kind, 2, 215, 800), 1)).isEmpty());
    }

    void theGardenRestsWhenStill()
    {
        QCOMPARE(swordSwing(2, false), 0.0);
        QVERIFY(qAbs(swordSwing(2, true)) <= 12);
        QCOMPARE(hidingBob(2, false), 0.0);
        QCOMPARE(serpentSway(2, false), 0.0);
        // Time 0.1 is a moment when the moving tongue is out, so the pair shows that stillness,
        // and not the time, keeps it in.
        QVERIFY(!serpentTongueOut(0.1, false));
        QVERIFY(serpentTongueOut(0.1, true));
        // The flag picks the long hair, whose cap reaches 9 units below the head's centre against
        // 2 for the short hair.
        QCOMPARE(hairCapDepth(true), 9.0);
        QCOMPARE(hairCapDepth(false), 2.0);
        // The sword's glow stays put: a still sword and a swung one share the glow's far edge.
        const Motif sword = m(MotifKind::flamingSword, 6, 215, 700, {.s = 1.2});
        const QImage upright = paintedMotif(&paintFlamingSword, sword, 1);
        QCOMPARE(upright.pixel(215, 700 - 50),
                 paintedMotif(&paintFlamingSword, sword, 1, false, nullptr, false, 9).pixel(215, 700 - 50));
        const QPoint glowEdge(215 - 70, 700 + 20);
        // The point lies away from the upright blade, in the glow. Its alpha stays equal while the
        // sword swings, so the glow must be drawn outside the blade's rotation.
        QCOMPARE(qAlpha(upright.pixel(glowEdge)),
                 qAlpha(paintedMotif(&paintFlamingSword, sword, 1, false, nullptr, true, 0.8).pixel(glowEdge)));
        // The long hair reaches 9 units below its head's centre: (12, -53) + 7 down is hair, not skin.
        const QImage pair = paintedMotif(&paintHiding, m(MotifKind::hiding, 4, 96, 800), 1);
        QVERIFY(!paintedBounds(pair).isEmpty());
        // Mirrored points are read, 6 units out and 6 down from each head's centre. That is within
        // the long hair's 9 but below the short hair's 2, so one shows dark hair and the other
        // lighter skin.
        const QRgb longHair = pair.pixel(96 + 12 + 6, 800 - 53 + 6);
        const QRgb shortHair = pair.pixel(96 - 14 - 6, 800 - 55 + 6);
        QVERIFY(qRed(longHair) < qRed(shortHair));
        const QImage serpent = paintedMotif(&paintSerpent, m(MotifKind::serpent, 3, 215, 700), 1);
        // The tongue would reach out to the right of the head. 16 units from the head's centre
        // line is empty at rest, while 6 units is still on the head.
        QCOMPARE(qAlpha(serpent.pixel(215 + 3 + 16, 700 - 19)), 0); // no tongue when still
        QVERIFY(qAlpha(serpent.pixel(215 + 3 + 6, 700 - 19)) > 0);  // the head at hx 3
    }
};

LECTORIO_TEST(MotifPaintersTest)
#include "motif_painters_test.moc"
