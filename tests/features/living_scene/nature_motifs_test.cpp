/*
 * Paints single nature motifs off screen and compares the pixels: whether anything was drawn, how
 * far it reaches, how opaque it is, and whether two pictures are identical. The painter functions
 * are called directly through a pointer, with the growth value, palette, motion flag and time
 * passed in by the test, so no scene or timeline is involved. A few tests instead read the numbers
 * behind the pictures, such as the bird count or the look of a tree. The tests share no state and
 * can run in any order.
 */
#include "features/living_scene/application/scene_recipe.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_nature.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_life.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "scene_pictures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace nature_motifs_test {

using Painter = MotifPainter;
using scene_pictures::maxAlpha;

// The defaults give a still motif in its own colours at time 0, so a test names just what it
// varies. A value of 1 is the settled size, and values above 1 are overshoot.
QImage paintedMotif(Painter painter, const Motif &motif, double value, const FadedColors *faded = nullptr,
                    bool moving = false, double time = 0)
{
    return scene_pictures::paintedMotif(painter, motif, value, false, faded, moving, time);
}

// Pixels with an alpha of 8 or less do not count, so the faint fringe of a soft edge or shadow
// cannot stretch the bounds.
QRect paintedBounds(const QImage &image)
{
    return scene_pictures::paintedBounds(image, 8);
}

// Nothing drawn above a faint alpha.
bool isClear(const QImage &image)
{
    return scene_pictures::paintedBounds(image, 8).isEmpty();
}

// Q_OBJECT in a source file needs the generated .moc included after the class, at the end of the
// file. Qt Test runs the private slots, and a slot ending in _data supplies the rows for the test
// of the same name.
class NatureMotifsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // For birds, n is held between 1 and 6: 0 gives 1, 3 stays 3, and 10 gives 6. The dove and the
    // ravens have fixed counts, so n 5 still gives one dove and n 1 still gives three ravens.
    void birdsCrossOnlyWhileMoving_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("count");
        QTest::newRow("birds of none") << int(MotifKind::birds) << 0 << 1;
        QTest::newRow("birds of ten") << int(MotifKind::birds) << 10 << 6;
        QTest::newRow("birds of three") << int(MotifKind::birds) << 3 << 3;
        QTest::newRow("a dove") << int(MotifKind::dove) << 5 << 1;
        QTest::newRow("ravens") << int(MotifKind::ravens) << 1 << 3;
    }

    void birdsCrossOnlyWhileMoving()
    {
        QFETCH(int, kind);
        QFETCH(int, n);
        QFETCH(int, count);
        const Motif motif = m(MotifKind(kind), 1, 215, 620, {.n = n});
        // A brush needs a painter to exist, but the count does not depend on the canvas, so one
        // pixel is enough.
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        QCOMPARE(birdCount(MotifBrush{p, scene_pictures::designFrame(1), motif, 1, nullptr, false}), count);
        p.end();
        QVERIFY(isClear(paintedMotif(&paintBirdsMotif, motif, 1)));
        // The same motif that is clear when still must show up in motion. Three seconds in, a bird
        // has to be on the canvas already.
        QVERIFY(!isClear(paintedMotif(&paintBirdsMotif, motif, 1, nullptr, true, 3)));
    }

    void rowsOfNoneDrawNothing()
    {
        // The painter is chosen by the pointer, not by the motif's kind, so one tree motif serves
        // all three. The n 2 case shows that the clear picture comes from n being 0.
        for (const Painter painter : {&paintFlockMotif, &paintPalm, &paintTreeMotif}) {
            QVERIFY(isClear(paintedMotif(painter, m(MotifKind::tree, 1, 215, 800, {.n = 0}), 1)));
            QVERIFY(!isClear(paintedMotif(painter, m(MotifKind::tree, 1, 215, 800, {.n = 2}), 1)));
        }
    }

    void unknownTreesAreGreyGreen()
    {
        // Variants 1 to 5 have looks of their own. 0 and 6 lie just outside on either side and
        // must both fall back to the default, whose height factor is 1.
        for (const int v : {0, 6}) {
            const TreeLook look = treeLook(v);
            QCOMPARE(look.foliage, 0xFF8A9A78u);
            QCOMPARE(look.highlight, 0xFFB3BFA0u);
            QCOMPARE(look.height, 1.0);
        }
        QCOMPARE(treeLook(1).height, 1.35);
        QCOMPARE(treeLook(4).height, 0.6);
        // A tall variant stands taller than the default, from the same foot.
        const QRect tall = paintedBounds(paintedMotif(&paintTreeMotif, m(MotifKind::tree, 1, 215, 800, {.v = 1}), 1));
        const QRect plain = paintedBounds(paintedMotif(&paintTreeMotif, m(MotifKind::tree, 1, 215, 800, {.v = 0}), 1));
        // Variant 1 has the factor 1.35. The limit of 1.25 leaves room for whole-pixel bounds and
        // for parts of the tree that may not scale exactly.
        QVERIFY(tall.height() > plain.height() * 1.25);
        QVERIFY(std::abs(tall.bottom() - plain.bottom()) <= 1);
    }

    void stillThingsStandStill()
    {
        for (const Painter painter : {&paintPalm, &paintTreeMotif, &paintFlockMotif}) {
            const Motif motif = m(MotifKind::palm, 1, 215, 800, {.n = 3, .v = 3});
            // Pictures are compared pixel by pixel, so a still motif must ignore the time
            // completely.
            QCOMPARE(paintedMotif(painter, motif, 1, nullptr, false, 0),
                     paintedMotif(painter, motif, 1, nullptr, false, 2.7));
            // Without this check, a painter that had lost its sway would pass the comparison
            // above.
            QVERIFY(paintedMotif(painter, motif, 1, nullptr, false, 0) !=
                    paintedMotif(painter, motif, 1, nullptr, true, 2.7));
        }
        // Upright: a still palm's crown stands straight above its foot.
        const QRect palm = paintedBounds(paintedMotif(&paintPalm, m(MotifKind::palm, 1, 215, 800), 1));
        QVERIFY(std::abs(palm.center().x() - 225) <= 3); // the crown leans 10 units by design
    }

    void stillSheepHoldTheirHeadsAtSix()
    {
        // The lying sheep too, unlike the pasture's own.
        const Motif flock = m(MotifKind::flock, 1, 215, 800, {.n = 2});
        const QImage motif = paintedMotif(&paintFlockMotif, flock, 1);
        // The flock of two is rebuilt from its layout. Neighbours stand 34 apart about x 215,
        // which gives 17 to either side, and the second sheep is shifted 8 to the right and 7
        // down. A sheep's y lies 10.5 above its feet, hence the subtraction.
        const QImage byHand = scene_pictures::paintedDesign(1, [&](QPainter &p) {
            paintSheep(p, Sheep{215 - 17, 800 - 10.5, 1, 4, 0, false, false, 0}, nullptr, 6, 1, 1);
            paintSheep(p, Sheep{215 + 17 + 8, 800 + 7 - 10.5, 1, 4.6, -1.1, false, true, 0}, nullptr, 6, 1, 1);
        });
        QCOMPARE(motif, byHand);
    }

    void overshootGrowsAtFullOpacity()
    {
        for (const Painter painter : {&paintPalm, &paintTreeMotif, &paintFlockMotif}) {
            const Motif motif = m(MotifKind::tree, 1, 215, 800, {.n = 1});
            const QImage settled = paintedMotif(painter, motif, 1);
            const QImage over = paintedMotif(painter, motif, 1.03);
            // Growth may pass 1, but opacity may not follow it: at 1.03 the motif is taller while
            // its strongest pixel stays at 255.
            QVERIFY(paintedBounds(over).height() > paintedBounds(settled).height());
            QCOMPARE(maxAlpha(over), 255);
        }
        // Sheep stop growing at 1.2.
        const Motif flock = m(MotifKind::flock, 1, 215, 800, {.n = 1});
        QCOMPARE(paintedMotif(&paintFlockMotif, flock, 1.5), paintedMotif(&paintFlockMotif, flock, 1.2));
        // Proves that the limit is not reached before 1.2.
        QVERIFY(paintedMotif(&paintFlockMotif, flock, 1.1) != paintedMotif(&paintFlockMotif, flock, 1.2));
    }

    void aFlockOfSevenStandsOnThreeLines()
    {
        const Motif flock = m(MotifKind::flock, 1, 215, 820, {.n = 7, .s = 0.8});
        // Sheep 0 and 3 have their feet (and shadows) on the anchor line, sheep 2 14 × s lower.
        const QImage image = paintedMotif(&paintFlockMotif, flock, 1);
        // Finds the lowest painted row in the columns from x0 up to but not including x1. Rows run
        // downwards, so the last hit wins; an empty strip gives 0.
        const auto bottomIn = [&](int x0, int x1) {
            int bottom = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = x0; x < x1; ++x)
                    if (qAlpha(image.pixel(x, y)) > 8)
                        bottom = y;
            return bottom;
        };
        const double s = flock.s;
        // The spacing scales with s, but the shift of 8 for odd sheep does not. At s 0.8 sheep 0
        // stands at 215 - 81.6 = 133.4 and sheep 3 at 215 + 8 = 223.
        const auto columnOf = [&](int i) { return flock.x + 34 * s * (i - 3) + (i % 2 == 1 ? 8 : 0); };
        const int b0 = bottomIn(int(columnOf(0) - 6), int(columnOf(0) + 6));
        const int b2 = bottomIn(int(columnOf(2) - 6), int(columnOf(2) + 6));
        const int b3 = bottomIn(int(columnOf(3) - 6), int(columnOf(3) + 6));
        QVERIFY(std::abs(b0 - flock.y) <= 2.5);
        QVERIFY(std::abs(b3 - flock.y) <= 2.5);
        QVERIFY(std::abs(b2 - (flock.y + 14 * s)) <= 2.5);
        // Only sheep 1 lies down: no legs, so its body sits lower over its shadow than a standing one's.
        const int b1 = bottomIn(int(columnOf(1) - 6), int(columnOf(1) + 6));
        // Sheep 1 belongs to the middle line, 7 × 0.8 = 5.6 below the anchor, at 825.6.
        QVERIFY(b1 < flock.y + 7 * s);
    }

    void aMissedBeatChangesOnlyColours()
    {
        const FadedColors faded(0.12);
        for (const Painter painter : {&paintPalm, &paintTreeMotif, &paintFlockMotif}) {
            const Motif motif = m(MotifKind::tree, 1, 215, 800, {.n = 2, .v = 2});
            // Both pictures use the same moment in motion, so the sway is identical and a
            // difference can come from the palette alone.
            const QImage own = paintedMotif(painter, motif, 1, nullptr, true, 1.7);
            const QImage grey = paintedMotif(painter, motif, 1, &faded, true, 1.7);
            QCOMPARE(paintedBounds(grey), paintedBounds(own));
            QVERIFY(grey != own);
        }
    }
};

LECTORIO_TEST(NatureMotifsTest)

} // namespace nature_motifs_test

#include "nature_motifs_test.moc"
