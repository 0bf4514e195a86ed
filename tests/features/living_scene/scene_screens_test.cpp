/*
 * Paints region scenes, recipe scenes, a sheet of motifs and the drawing toolkit into images,
 * checks some of their pixels and saves the pictures for viewing. Region and recipe frames go
 * through scene_pictures::settledSceneFrame at the one moment kScreenTime, so their look does not
 * hang on a running clock. The motif sheet and the toolkit picture bypass the scenes and call the
 * painters directly, with a frame built by hand. A failed check leaves its slot at once and the
 * save comes last, so a picture is written only after its pixels have passed.
 */
#include "features/living_scene/application/recipes/recipe_tables.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"
#include "features/living_scene/presentation/scenes/landscape_ridges.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"
#include "features/living_scene/presentation/scenes/region/region_scene.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/scene_painters.h"
#include "features/living_scene/presentation/scenes/star_field.h"
#include "scene_pictures.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A moment at which the motes and birds are all on the canvas.
constexpr double kScreenTime = 17.5;

QImage settledRegionFrame(Region region, QSize size, const SceneInputs &inputs)
{
    RegionScene scene(SceneResolver::regionSpec(region));
    return scene_pictures::settledSceneFrame(scene, size, inputs, kScenePaperColor, kScreenTime);
}

// A recipe's scene settled at that state, against its own page colour.
QImage settledRecipeFrame(const SceneRecipe &recipe, QSize size, const SceneInputs &inputs)
{
    const SceneSpec spec = recipeSpec(recipe, Region::law);
    RecipeScene scene(spec);
    // A recipe without a background of its own falls back to the paper colour that the region
    // scenes use.
    return scene_pictures::settledSceneFrame(scene, size, inputs, spec.background.value_or(kScenePaperColor),
                                             kScreenTime);
}

// The thirty drawn kinds, each at a place where the recipes put it.
struct SheetMotif {
    MotifKind kind;
    double x, y;
    MotifOptions options;
};

// The list is a function-local static, built on first use, so the returned reference stays valid
// for the whole run. It has 33 entries because fire stands in three variants and cloudPillar in
// two. An entry's index decides its cell, and motifSheets finds the kind again from that index.
const QList<SheetMotif> &sheetMotifs()
{
    static const QList<SheetMotif> motifs{
        {MotifKind::fire, 215, 790, {.v = 0}},
        {MotifKind::fire, 215, 790, {.v = 1}},
        {MotifKind::fire, 215, 790, {.v = 2}},
        {MotifKind::smoke, 215, 780, {}},
        {MotifKind::flamingSword, 215, 780, {}},
        {MotifKind::hiding, 215, 800, {}},
        {MotifKind::serpent, 215, 790, {.s = 1.6}},
        {MotifKind::seedlings, 215, 820, {}},
        {MotifKind::flowers, 215, 820, {}},
        {MotifKind::grapes, 215, 800, {}},
        {MotifKind::vine, 215, 790, {}},
        {MotifKind::wheat, 215, 805, {.n = 24}},
        {MotifKind::altar, 215, 790, {}},
        {MotifKind::lampstand, 215, 790, {}},
        {MotifKind::lamp, 215, 795, {.s = 1.4}},
        {MotifKind::cloudPillar, 215, 800, {}},
        {MotifKind::cloudPillar, 215, 800, {.v = 1}},
        {MotifKind::fish, 215, 790, {}},
        {MotifKind::lions, 215, 800, {.v = 1}},
        {MotifKind::well, 215, 795, {}},
        {MotifKind::harp, 215, 795, {}},
        {MotifKind::potter, 215, 795, {}},
        {MotifKind::throne, 215, 800, {}},
        {MotifKind::scroll, 215, 800, {}},
        {MotifKind::moon, 215, 760, {}},
        {MotifKind::stars, 215, 400, {}},
        {MotifKind::star, 215, 760, {}},
        {MotifKind::rainbow, 215, 900, {.s = 0.5}},
        {MotifKind::wall, 215, 790, {.s = 0.6}},
        {MotifKind::tents, 215, 805, {.n = 3, .s = 0.7}},
        {MotifKind::tower, 215, 820, {.s = 0.7}},
        {MotifKind::boat, 215, 790, {.v = 1}},
        {MotifKind::ark, 215, 800, {.s = 0.7}},
    };
    return motifs;
}

// Eleven cells of 116 take 1276 of the sheet's 1280 pixels, and three bands of three rows at 88
// take 792 of its 800. The 33 motifs fill their three rows exactly: a 34th would add a row to each
// band and push the last rows out of the image.
constexpr int kSheetColumns = 11;
constexpr QSize kSheetCell(116, 88);

// One band of the sheet: every kind in its own cell at that entering value, still.
void paintSheetBand(QPainter &p, int firstRow, bool dark, bool missed, double value, QList<QRect> &cells)
{
    const FadedColors faded(0.12);
    const FadedColors glowing(0.5);
    // One frame serves the whole band. Its transform is not applied to the painter here, since the
    // translate and scale below place the motif in its cell.
    const SceneFrame still{SceneTransform::fit(QSizeF(430, 932), 0), kScenePaperColor, 0, false};
    const QList<SheetMotif> &motifs = sheetMotifs();
    for (qsizetype i = 0; i < motifs.size(); ++i) {
        // Motifs run left to right, then down. With firstRow 3, motif 13 falls in column 2 and row
        // 3 + 1 = 4, so its cell starts at pixel (232, 352).
        const QRect cell(QPoint(int(i % kSheetColumns) * kSheetCell.width(),
                                (firstRow + int(i / kSheetColumns)) * kSheetCell.height()),
                         kSheetCell);
        cells.push_back(cell);
        // Saved for each motif, because otherwise the clip and transforms of one cell would carry
        // over and the next cell's rectangle would be read in shifted coordinates.
        p.save();
        // Holds a motif inside its cell. Without the clip a large one could spill into a
        // neighbour, and the bare-cell check in motifSheets could then pass on pixels that belong
        // to another motif.
        p.setClipRect(cell);
        p.fillRect(cell, QColor::fromRgba(dark ? 0xFF0E1826 : kScenePaperColor));
        // The motif's anchor near the cell's foot, at a third of its size.
        p.translate(cell.center().x(), cell.bottom() - 14);
        // At this scale a cell shows about 322 by 244 design units.
        p.scale(0.36, 0.36);
        const SheetMotif &sheet = motifs[i];
        const Motif motif = m(sheet.kind, 2, sheet.x, sheet.y, sheet.options);
        // Painter transforms reach a point in reverse order: the anchor is first moved to the
        // origin, then scaled, then set at the cell's foot. Fire at (215, 790) in the first cell
        // thus lands on pixel (57, 73).
        p.translate(-motif.x, -motif.y);
        // No palette is passed unless the band is missed. Kinds that give light then take the 0.5
        // palette and the others the 0.12 one.
        const FadedColors *palette = missed ? (givesLight(sheet.kind) ? &glowing : &faded) : nullptr;
        paintMotif(MotifBrush{p, still, motif, value, palette, dark});
        p.restore();
    }
}

// Draws from back to front: sky, stars, ridges from far to near, the river when wet, then the
// plants. Later shapes cover earlier ones, so the order of the calls matters. The painter's state
// is restored at the end, which lets toolkit move the origin and call this again.
void paintToolkitHalf(QPainter &p, const SceneFrame &frame, bool wet)
{
    p.save();
    frame.transform.applyTo(p);
    p.fillRect(frame.transform.designViewport(), QColor(0xFF1B2433));
    _paintStars(p, frame, 1);
    for (const Ridge *ridge : {&farRidge(), &midRidge(), &nearRidge()})
        paintRidge(p, frame, *ridge, _ridge(*ridge, wet ? ridge->wet : ridge->dry));
    const double opacity = wet ? 1 : 0.5; // the dry half shows the group fade
    if (wet) {
        for (const QString &outline : edenRiverOutlines())
            p.fillPath(SceneGeometry::path(outline), QColor(0xFF9CC3CF));
    }
    // Gives one 1.0 per sprout, as paintSprouts takes a list of values beside the list of sprouts.
    // The single trees below pass {1} to match their one sprout.
    auto full = [](const QList<Sprout> &sprouts) { return QList<double>(sprouts.size(), 1.0); };
    paintSprouts(p, edenFarPlants(), full(edenFarPlants()), nullptr, opacity);
    paintSprouts(p, {edenTreeOfLife()}, {1}, nullptr, opacity, 1); // its glow disc is the glow layer's
    paintSprouts(p, {edenTreeOfKnowledge()}, {1}, nullptr, opacity);
    paintSprouts(p, edenNearPlants(), full(edenNearPlants()), nullptr, opacity);
    paintSprouts(p, edenFlowers(), full(edenFlowers()), nullptr, opacity);
    p.restore();
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data has filled in.
// Column names and types must match the QFETCH calls, and the values of a row must follow the
// order of the columns.
class SceneScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The region travels as an int and regionFrames casts it back. The two law rows share a size
    // and differ in the beat alone, so their pictures can be compared directly.
    void regionFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("region");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::newRow("law 0") << "scene-region-law-beat0-1280x800.png" << int(Region::law) << QSize(1280, 800) << 0
                               << QList<int>{};
        QTest::newRow("law 7") << "scene-region-law-beat7-1280x800.png" << int(Region::law) << QSize(1280, 800) << 7
                               << QList<int>{};
        QTest::newRow("minor prophets") << "scene-region-minorProphets-missed3-420x900.png"
                                        << int(Region::minorProphets) << QSize(420, 900) << 7 << QList<int>{3};
        QTest::newRow("revelation") << "scene-region-revelation-beat7-1920x800.png" << int(Region::revelation)
                                    << QSize(1920, 800) << 7 << QList<int>{};
    }

    void regionFrames()
    {
        QFETCH(QString, name);
        QFETCH(int, region);
        QFETCH(QSize, size);
        QFETCH(int, beat);
        QFETCH(QList<int>, missed);
        // The beat doubles as the number of answers, so a row at beat 7 stands for seven answers
        // given.
        const SceneInputs inputs{SceneState{beat, QSet<int>(missed.cbegin(), missed.cend()), beat}, false};
        const QImage image = settledRegionFrame(Region(region), size, inputs);
        // The whole canvas is painted: the sky reaches every corner.
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1),
                                    QPoint(size.width() - 1, size.height() - 1)})
            QCOMPARE(image.pixelColor(corner).alpha(), 255);
        QVERIFY(image.save(screenShotPath(name)));
    }

    void recipeFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("missed");
        QTest::newRow("genesis 1") << "scene-recipe-genesis-1-1280x800.png"
                                   << "genesis" << 1 << QSize(1280, 800) << QList<int>{};
        QTest::newRow("daniel at night") << "scene-recipe-daniel-night-1280x800.png"
                                         << "daniel" << 6 << QSize(1280, 800) << QList<int>{};
        QTest::newRow("genesis 7 storm") << "scene-recipe-genesis-7-storm-420x900.png"
                                         << "genesis" << 7 << QSize(420, 900) << QList<int>{};
        QTest::newRow("temple, beat 1 missed") << "scene-recipe-temple-missed1-1280x800.png"
                                               << "leviticus" << 1 << QSize(1280, 800) << QList<int>{1};
    }

    void recipeFrames()
    {
        QFETCH(QString, name);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(QSize, size);
        QFETCH(QList<int>, missed);
        const SceneRecipe *recipe = recipeForChapter(book, chapter);
        // Ends the row with a failure on a null recipe, before the pointer is dereferenced below.
        QVERIFY(recipe);
        // These frames all stand at beat 7. The beat 1 missed in the temple row therefore lies
        // behind the current beat and counts as faded, not merely as missed.
        const SceneInputs inputs{SceneState{7, QSet<int>(missed.cbegin(), missed.cend()), 7}, false};
        const QImage image = settledRecipeFrame(*recipe, size, inputs);
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)})
            QCOMPARE(image.pixelColor(corner).alpha(), 255);
        QVERIFY(image.save(screenShotPath(name)));
    }

    // Three numbers make one band. In the light sheet 0, 1, 100 is a light band of missed motifs
    // at value 1.0; in the night sheet 1, 0, 50 is a dark band at 0.5.
    void motifSheets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("bands"); // per band: dark, missed, entering value in hundredths
        QTest::newRow("light") << "scene-motifs-1-1280x800.png" << QList<int>{0, 0, 100, 0, 1, 100, 1, 0, 100};
        QTest::newRow("night") << "scene-motifs-1-night-1280x800.png" << QList<int>{1, 0, 100, 1, 1, 100, 1, 0, 50};
    }

    void motifSheets()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, bands);
        QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
        // This fill stays visible in the strips that the cells leave free, 4 pixels at the right
        // and 8 at the bottom.
        image.fill(QColor(0xFF202020));
        QList<QRect> cells;
        QList<bool> darkCells;
        {
            // The painter has a block of its own so that it has finished with the image before the
            // cells are read and the picture is saved.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // Rounds up so that a part-filled last row still counts: 33 motifs give (33 + 10) / 11
            // = 3, and 34 would give 4.
            const int rowsPerBand = int((sheetMotifs().size() + kSheetColumns - 1) / kSheetColumns);
            for (qsizetype band = 0; band < bands.size() / 3; ++band) {
                const bool dark = bands[3 * band];
                paintSheetBand(p, int(band) * rowsPerBand, dark, bands[3 * band + 1], bands[3 * band + 2] / 100.0,
                               cells);
                // Grows in step with cells, one flag per motif, so that one index serves both
                // lists in the check below.
                darkCells.append(QList<bool>(sheetMotifs().size(), dark));
            }
        }
        // Every cell shows its motif: its pixels differ from a bare cell.
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // The bare cell takes the sheet's format because images of different formats compare
            // unequal, and the check would then pass on an empty cell.
            QImage bare(kSheetCell, image.format());
            bare.fill(QColor::fromRgba(darkCells[i] ? 0xFF0E1826 : kScenePaperColor));
            // The remainder leads from a cell back to its motif in whichever band it lies: cell 40
            // is 40 - 33 = 7, the seedlings of the second band.
            QVERIFY2(image.copy(cells[i]) != bare, qPrintable(enumText(sheetMotifs()[i % sheetMotifs().size()].kind)));
        }
        QVERIFY(image.save(screenShotPath(name)));
    }

    void toolkit()
    {
        const QSize size(1280, 800);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            const QSize half(size.width() / 2, size.height());
            // Both halves are 640 by 800, so this one frame serves the wet half as well.
            const SceneFrame dry{SceneTransform::fit(QSizeF(half), 0), kScenePaperColor, 0, false};
            p.setClipRect(QRect(QPoint(0, 0), half));
            paintToolkitHalf(p, dry, false);
            // Set before the origin moves, so the rectangle is in canvas pixels; after the
            // translate it would begin at 1280 and hide the wet half. It replaces the first clip
            // and does not intersect with it.
            p.setClipRect(QRect(QPoint(half.width(), 0), half));
            p.translate(half.width(), 0);
            paintToolkitHalf(p, dry, true);
        }
        // The same spot in both halves, as 960 is 640 + 320.
        QVERIFY(image.pixel(320, 790) != image.pixel(960, 790)); // dry and wet near ridge
        QVERIFY(image.save(screenShotPath(QStringLiteral("scene-toolkit-1280x800.png"))));
    }
};

LECTORIO_TEST(SceneScreensTest)

#include "scene_screens_test.moc"
