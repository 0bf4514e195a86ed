/*
 * Paints building and river motifs into images and checks them by their painted bounds and by
 * single pixels, so the expected numbers are the geometry and colours of the drawings themselves.
 * Most tests place a motif at a known anchor, call its paint function through a helper, and
 * compare offsets from that anchor. One test goes through the whole chain instead, from a
 * chapter's recipe to a rendered scene, and compares two neighbouring beats pixel by pixel. The
 * last one draws six motifs on light and dark grounds into a contact sheet saved as a picture.
 */
#include "features/living_scene/application/recipes/recipe_tables.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/application/timed_value.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_buildings.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "scene_pictures.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace building_motifs_test {

using scene_pictures::isClear;
using scene_pictures::paintedBounds;
using scene_pictures::paintedMotif;

// Motifs in these tests are placed here unless a test names another point; the bounds are moved
// back by it, so expected figures read as offsets with negative y above the ground.
constexpr QPoint kAnchor(215, 800);

// Paints at full strength, value 1, and returns the box of painted pixels relative to kAnchor, so
// the motif passed in must be anchored there too.
QRect motifBounds(MotifPainter painter, const Motif &motif)
{
    return paintedBounds(paintedMotif(painter, motif, 1)).translated(-kAnchor);
}

// Compares red, green and blue with a small tolerance for blending and rounding; alpha is ignored,
// so a transparent pixel with matching channels would also pass.
bool closeTo(const QColor &a, quint32 b, int within = 2)
{
    const QColor c = QColor::fromRgba(b);
    return std::abs(a.red() - c.red()) <= within && std::abs(a.green() - c.green()) <= within &&
           std::abs(a.blue() - c.blue()) <= within;
}

// A river motif on a canvas tall enough for its mouth below the design area.
QImage paintedRiver(const Motif &motif, double value)
{
    // The river starts at y 654 and runs 292.7 down to 946.7, so a canvas 932 high would cut its
    // mouth and spoil the measured bottom edge.
    QImage image(430, 1000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintRiverMotif(MotifBrush{p, scene_pictures::designFrame(1), motif, value, nullptr, false});
    return image;
}

class BuildingMotifsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCityAndTheColumnsKeepTheirCountsInRange_data()
    {
        // The kind travels through the data table as an int and is cast back to MotifKind in the
        // test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("parts");
        const auto city = int(MotifKind::city);
        const auto columns = int(MotifKind::columns);
        // The rows probe both ends of each clamp: a city has 3 to 12 buildings, so 1 gives 3 and
        // 40 gives 12, while a colonnade has 2 to 6 columns.
        QTest::newRow("city of one") << city << 1 << 3;
        QTest::newRow("city of two") << city << 2 << 3;
        QTest::newRow("city of six") << city << 6 << 6;
        QTest::newRow("city of thirteen") << city << 13 << 12;
        QTest::newRow("city of forty") << city << 40 << 12;
        QTest::newRow("columns of one") << columns << 1 << 2;
        QTest::newRow("columns of four") << columns << 4 << 4;
        QTest::newRow("columns of seven") << columns << 7 << 6;
    }

    void theCityAndTheColumnsKeepTheirCountsInRange()
    {
        QFETCH(int, kind);
        QFETCH(int, n);
        QFETCH(int, parts);
        const auto motifKind = MotifKind(kind);
        const bool city = motifKind == MotifKind::city;
        const QRect bounds =
            motifBounds(city ? &paintCity : &paintColumns, m(motifKind, 1, kAnchor.x(), kAnchor.y(), {.n = n}));
        // Cornices 20 wide 22 apart; a lintel 22 past the outer columns, 34 apart.
        const int width = city ? (parts - 1) * 22 + 20 : (parts - 1) * 34 + 44;
        // Six buildings give 5 * 22 + 20 = 130 and four columns 3 * 34 + 44 = 146; one pixel of
        // slack allows for smoothed edges.
        QVERIFY2(std::abs(bounds.width() - width) <= 1, qPrintable(QString::number(bounds.width())));
        QCOMPARE(city ? cityBuildingCount(n) : columnCount(n), parts);
    }

    void theCrossStandsAloneOrWithTwoOthers_data()
    {
        QTest::addColumn<int>("v");
        QTest::addColumn<QRect>("bounds");
        // A QRect built from two points includes both, so -78 to 77 is 156 pixels wide: side
        // crosses stand 56 from the middle and reach 22 further out. The bottom row is -1 because
        // the pixel row at the anchor itself stays empty.
        QTest::newRow("three") << 1 << QRect(QPoint(-78, -84), QPoint(77, -1));
        QTest::newRow("one") << 0 << QRect(QPoint(-22, -76), QPoint(21, -1));
        // Just v = 1 adds the side crosses in these cases; 2 must fall back to the single cross
        // and not draw a third form.
        QTest::newRow("another variant") << 2 << QRect(QPoint(-22, -76), QPoint(21, -1));
    }

    void theCrossStandsAloneOrWithTwoOthers()
    {
        QFETCH(int, v);
        QFETCH(QRect, bounds);
        const QImage image = paintedMotif(&paintCross, m(MotifKind::cross, 1, kAnchor.x(), kAnchor.y(), {.v = v}), 1);
        QCOMPARE(paintedBounds(image).translated(-kAnchor), bounds);
        if (v == 1) {
            // The side crosses' crossbars are 62 high, the middle one's 84.
            QVERIFY(qAlpha(image.pixel(kAnchor + QPoint(-56 - 20, -62 + 20))) > 0);
            QVERIFY(qAlpha(image.pixel(kAnchor + QPoint(-56 - 20, -62 + 16))) == 0);
        }
    }

    void theTombsStoneLiesAsideAndOnlyTheOpenOneShines()
    {
        const FadedColors *none = nullptr;
        const auto tomb = [&](int v) {
            return paintedMotif(&paintTomb, m(MotifKind::tomb, 1, kAnchor.x(), kAnchor.y(), {.v = v}), 1, false, none);
        };
        const QImage closed = tomb(0);
        const QImage open = tomb(1);
        // The same three points are read for both variants, two on the stone and one in the
        // doorway, so a stone that moved with v would fail here.
        for (const QImage &image : {closed, open}) {
            QVERIFY(closeTo(image.pixelColor(kAnchor + QPoint(52, -14)), 0xFFA99A7E));
            QVERIFY(closeTo(image.pixelColor(kAnchor + QPoint(36, -30)), 0xFFC5B79C));
            QVERIFY(closeTo(image.pixelColor(kAnchor + QPoint(-26, -10)), 0xFF14110F));
        }
        // Over the hill between the doorway and the stone, the light of the open tomb.
        const QPoint lit = kAnchor + QPoint(30, -44);
        // The closed tomb must show the bare hill colour at this point, which makes it a fair base
        // for measuring the glow; the open one must be more than 10 levels lighter.
        QVERIFY(closeTo(closed.pixelColor(lit), 0xFF9FA98A));
        QVERIFY(open.pixelColor(lit).lightness() > closed.pixelColor(lit).lightness() + 10);
    }

    void theCityWindowsAreDimByDayAndLitAtNight()
    {
        // If either of the last two arguments is false, the strength is a constant 0.9 whatever
        // the time; it varies with time when both are true.
        for (const double t : {0.0, 1.3, 4.1}) {
            QCOMPARE(cityWindowStrength(2, t, false, true), 0.9);
            QCOMPARE(cityWindowStrength(2, t, true, false), 0.9);
        }
        QVERIFY(cityWindowStrength(2, 0.5, true, true) != cityWindowStrength(2, 2.0, true, true));
        // Samples twelve units of time in steps of 0.7, so the bounds 0.5 and 1 are tested across
        // the flicker and not at one lucky moment.
        for (double t = 0; t < 12; t += 0.7) {
            const double e = cityWindowStrength(3, t, true, true);
            QVERIFY(e >= 0.5 && e <= 1);
        }
        // Building 0 of three: its window at (-22.5, -10.5) from the anchor.
        const Motif city = m(MotifKind::city, 1, kAnchor.x(), kAnchor.y(), {.n = 3});
        // Pixel -23 spans -23 to -22 and so has its centre at -22.5; the same holds for -11 and
        // -10.5, which puts the sample on the middle of the window.
        const QPoint window = kAnchor + QPoint(-23, -11);
        const QColor day = paintedMotif(&paintCity, city, 1).pixelColor(window);
        QVERIFY(closeTo(day, mixColor(0xFFE3D5B6, 0xFF8C7A5A, 0.9)));
        const QColor night = paintedMotif(&paintCity, city, 1, true).pixelColor(window);
        QVERIFY(closeTo(night, mixColor(0xFF3A3F4A, 0xFFF3C77A, 0.9)));
    }

    void aStillLadderHasNoClimbingLights()
    {
        const Motif ladder = m(MotifKind::ladder, 1, 140, 900);
        // The last argument is the time. With motion off, times 3 and 5 must give identical
        // images; turning it on at time 3 must change the picture.
        const QImage still = paintedMotif(&paintLadder, ladder, 1, false, nullptr, false, 3);
        QCOMPARE(paintedMotif(&paintLadder, ladder, 1, false, nullptr, false, 5), still);
        QVERIFY(paintedMotif(&paintLadder, ladder, 1, false, nullptr, true, 3) != still);
        // It keeps its size as it enters: only its strength grows.
        const QImage entering = paintedMotif(&paintLadder, ladder, 0.5);
        const QRect grown = paintedBounds(still);
        const QRect arriving = paintedBounds(entering);
        QVERIFY(std::abs(arriving.top() - grown.top()) <= 1 && std::abs(arriving.left() - grown.left()) <= 1);
        QVERIFY(std::abs(arriving.bottom() - grown.bottom()) <= 1 && std::abs(arriving.right() - grown.right()) <= 1);
        QVERIFY(scene_pictures::maxAlpha(entering) < scene_pictures::maxAlpha(still));
    }

    void theRiverMotifIsTheDesignRiverMovedToItsAnchor()
    {
        // The anchor's x of 120 is 95 less than 215, hence the 95 taken off both expected sides:
        // 150.1 becomes 55.1 and 281.9 becomes 186.9.
        const Motif river = m(MotifKind::river, 1, 120, 654);
        const QRect whole = paintedBounds(paintedRiver(river, 1));
        QVERIFY(std::abs(whole.left() - (150.1 - 95)) <= 1);
        QVERIFY(std::abs(whole.right() - (281.9 - 95)) <= 1);
        QVERIFY(std::abs(whole.top() - 654) <= 1);
        QVERIFY(std::abs(whole.bottom() - (654 + 292.7)) <= 1);
        // The river grows downwards from its source: at half value the lower end is at 654 +
        // 146.35 = 800.35, and at 0 nothing may be painted.
        const QRect half = paintedBounds(paintedRiver(river, 0.5));
        QVERIFY(std::abs(half.bottom() - (654 + 292.7 / 2)) <= 1);
        QVERIFY(isClear(paintedRiver(river, 0)));
        // A tint takes the water's place.
        Motif tinted = river;
        tinted.tint = 0xFF3060C0;
        const QColor water = paintedRiver(tinted, 1).pixelColor(80, 900);
        // The tint itself has 192 blue against 48 red, a gap of 144; asking for 60 leaves room for
        // shading over the water.
        QVERIFY(water.blue() > water.red() + 60);
    }

    void danielSixShowsItsCityAtItsBeat()
    {
        const SceneRecipe *recipe = recipeForChapter(QStringLiteral("daniel"), 6);
        QVERIFY(recipe);
        // The city is looked up by kind, so its place in the row and its beat may change without
        // touching this test; the end check must come before the iterator is read.
        const auto city = std::find_if(recipe->motifs.cbegin(), recipe->motifs.cend(),
                                       [](const Motif &motif) { return motif.kind == MotifKind::city; });
        QVERIFY(city != recipe->motifs.cend());
        const QSize size(1280, 800);
        const auto frameAt = [&](int beat) {
            // A new scene is built for each frame, so nothing from the earlier beat can carry over
            // into the later one.
            RecipeScene scene(recipeSpec(*recipe, Region::prophets));
            return scene_pictures::settledSceneFrame(scene, size, {SceneState{beat, {}, beat}, false}, kScenePaperColor,
                                                     0);
        };
        const QImage before = frameAt(city->beat - 1);
        const QImage after = frameAt(city->beat);
        // Only the city's place changes: its buildings, up to 48 units above its anchor, 65 either side.
        QRect changed;
        // Each differing pixel widens the rectangle, which ends as the smallest box around all
        // changes and stays empty if the two frames are equal.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        const SceneTransform t = SceneTransform::fit(QSizeF(size), 24);
        const auto toCanvas = [&](double x, double y) { return QPointF(t.dx + x * t.scale, t.dy + y * t.scale); };
        // The box allows 70 to either side and 55 above, a little more than the city's 65 and 48,
        // so smoothed edges still fit while a change elsewhere in the scene fails.
        const QRectF place(toCanvas(city->x - 70, city->y - 55), toCanvas(city->x + 70, city->y + 2));
        QVERIFY(!changed.isEmpty());
        QVERIFY2(place.contains(QRectF(changed)), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(changed.x())
                                                                 .arg(changed.y())
                                                                 .arg(changed.width())
                                                                 .arg(changed.height())));
        QVERIFY(after.save(screenShotPath(QStringLiteral("scene-recipe-daniel-6-city-1280x800.png"))));
    }

    void buildingsSheet()
    {
        const QList<Motif> motifs{
            m(MotifKind::city, 1, 215, 800, {.n = 6}),     m(MotifKind::tomb, 1, 215, 800, {.v = 1}),
            m(MotifKind::cross, 1, 215, 800, {.v = 1}),    m(MotifKind::columns, 1, 215, 800, {.n = 4}),
            m(MotifKind::ladder, 1, 215, 800, {.s = 0.6}), m(MotifKind::river, 1, 215, 654),
        };
        // Six cells of 213 take 1278 of the 1280 columns, and two rows of 400 fill the height:
        // light ground above, dark below.
        const QSize cell(213, 400);
        QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xFF202020));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        for (int row = 0; row < 2; ++row) {
            const bool dark = row == 1;
            for (qsizetype i = 0; i < motifs.size(); ++i) {
                const Motif &motif = motifs[i];
                const QRect area(QPoint(int(i) * cell.width(), row * cell.height()), cell);
                // Clip and translation add up on the painter, so each cell restores them before
                // the next one sets its own.
                p.save();
                // Holding the clip one pixel inside the cell leaves the grey fill visible as a
                // thin frame around it.
                p.setClipRect(area.adjusted(1, 1, -1, -1));
                p.fillRect(area, QColor::fromRgba(dark ? 0xFF1C2230 : kScenePaperColor));
                // The river hangs from its source near the top; the others stand near the bottom.
                const bool river = motif.kind == MotifKind::river;
                const double ladderShift = motif.kind == MotifKind::ladder ? -45 : 0;
                // Moves x 215 to the middle of the cell, and either y 800 to 60 above its bottom
                // or the river's y 654 to 30 below its top; the ladder goes 45 further left.
                p.translate(area.center().x() - 215 + ladderShift,
                            river ? area.top() + 30 - 654 : area.bottom() - 60 - 800);
                const SceneFrame moving{SceneTransform::fit(QSizeF(430, 932), 0), kScenePaperColor, 6.5, true};
                paintMotif(MotifBrush{p, moving, motif, 1, nullptr, dark});
                p.restore();
            }
        }
        // Painting is ended before the image is saved, so all drawing has reached it.
        p.end();
        QVERIFY(image.save(screenShotPath(QStringLiteral("scene-motifs-buildings-1280x800.png"))));
    }
};

LECTORIO_TEST(BuildingMotifsTest)

} // namespace building_motifs_test

#include "building_motifs_test.moc"
