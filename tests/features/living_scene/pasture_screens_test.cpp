/*
 * Renders the psalm pasture, a sheet of nature motifs and the Genesis 1 recipe scene, and saves
 * them as PNG pictures for looking at. The assertions are coarse: the right scene type, opaque
 * corners, no empty cell, the expected motif kinds and a successful save. Whole scenes go through
 * settledSceneFrame at one shared moment, while the sheet calls paintMotif directly with a frame
 * and palette of its own.
 */
#include "features/living_scene/application/recipes/recipe_tables.h"
#include "features/living_scene/application/scene_description.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_scene.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"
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
namespace pasture_screens_test {

// A moment at which the motes and birds are all on the canvas.
constexpr double kScreenTime = 17.5;

// The nature motifs, each in its own cell: birds, a dove, ravens, a flock, palms and the five trees.
const QList<Motif> &sheetMotifs()
{
    // Built on the first call and then reused. The order is the order of the cells from left to
    // right, and ten motifs of 128 pixels fill the 1280 pixel sheet exactly, so another entry
    // would fall outside it. All stand at x 215, the middle of the strip a cell shows.
    static const QList<Motif> motifs{
        m(MotifKind::birds, 1, 215, 860, {.n = 4, .s = 2}), m(MotifKind::dove, 1, 215, 880, {.s = 2.5}),
        m(MotifKind::ravens, 1, 215, 850, {.s = 2}),        m(MotifKind::flock, 1, 215, 810, {.n = 3, .s = 1.2}),
        m(MotifKind::palm, 1, 215, 820, {.n = 2}),          m(MotifKind::tree, 1, 215, 820, {.v = 1}),
        m(MotifKind::tree, 1, 215, 820, {.v = 2}),          m(MotifKind::tree, 1, 215, 820, {.v = 3}),
        m(MotifKind::tree, 1, 215, 820, {.v = 4}),          m(MotifKind::tree, 1, 215, 820, {.v = 5}),
    };
    return motifs;
}

class PastureScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFactoryBuildsThePasture()
    {
        // The temporary scene lives until the end of the full expression, so the raw pointer is
        // still valid during the cast.
        QVERIFY(dynamic_cast<PsalmScene *>(makeLivingScene(*handMadeSceneSpec(QStringLiteral("psalms.23"))).get()));
    }

    void settledFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::newRow("evening") << "scene-psalm-beat0-1280x800.png" << QSize(1280, 800) << 0 << QList<int>{};
        QTest::newRow("house lit") << "scene-psalm-beat7-1280x800.png" << QSize(1280, 800) << 7 << QList<int>{};
        // Beat 3 is missed but the scene has gone on to beat 7, so the faded flock is seen beside
        // parts that were completed. The window is narrow and tall, unlike the other two.
        QTest::newRow("flock missed") << "scene-psalm-missed3-420x900.png" << QSize(420, 900) << 7 << QList<int>{3};
    }

    void settledFrames()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, beat);
        QFETCH(QList<int>, missed);
        PsalmScene scene;
        // The missed beats travel as a list in the test table and become a set here.
        const QImage image = scene_pictures::settledSceneFrame(
            scene, size, {SceneState{beat, QSet<int>(missed.cbegin(), missed.cend()), beat}, false}, kScenePaperColor,
            kScreenTime);
        // The window's shape differs from the 430 by 932 design, so the scene has to fill the
        // space around it too. Two opposite corners together catch a gap on any of the four sides.
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)})
            QCOMPARE(image.pixelColor(corner).alpha(), 255);
        // save returns false when the file cannot be written, so that fails the test as well.
        QVERIFY(image.save(screenShotPath(name)));
    }

    void natureSheet()
    {
        const QSize cell(128, 200);
        QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xFF202020));
        const FadedColors faded(0.12);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            const QList<Motif> &motifs = sheetMotifs();
            // The first row is painted in the motifs' own colours, the second with the faded
            // palette.
            for (int row = 0; row < 2; ++row)
                for (qsizetype i = 0; i < motifs.size(); ++i) {
                    // A motif gets two cell heights, 400 pixels, so the two rows fill the 800 of
                    // the picture.
                    const QRect area(QPoint(int(i) * cell.width(), row * 2 * cell.height()),
                                     QSize(cell.width(), 2 * cell.height()));
                    // Clip and translation belong to one motif; without the restore further down
                    // they would add up from cell to cell.
                    p.save();
                    p.setClipRect(area);
                    p.fillRect(area, QColor::fromRgba(kScenePaperColor));
                    // The cell shows design x 151 to 279 and y 560 to 960, at a scale of one.
                    p.translate(area.left() - 151, area.top() - 560);
                    const Motif &motif = motifs[i];
                    // Birds cross the whole scene: the moment their first one passes the cell.
                    const double period = motif.kind == MotifKind::dove ? 40 : 30;
                    const bool bird = motif.kind == MotifKind::birds || motif.kind == MotifKind::dove ||
                                      motif.kind == MotifKind::ravens;
                    // Fitting the design into its own size of 430 by 932 keeps one unit at one
                    // pixel. The time works out at 0.44 × 30 = 13.2 s for birds and ravens and
                    // 0.44 × 40 = 17.6 s for the dove; the others are painted at 6.5 s.
                    const SceneFrame moving{SceneTransform::fit(QSizeF(430, 932), 0), kScenePaperColor,
                                            bird ? 0.44 * period : 6.5, true};
                    paintMotif(MotifBrush{p, moving, motif, 1, row == 1 ? &faded : nullptr, false});
                    p.restore();
                    // The comparison picture needs the same size, format and paper colour as the
                    // cell, or the two would differ even with nothing painted.
                    QImage bare(area.size(), image.format());
                    bare.fill(QColor::fromRgba(kScenePaperColor));
                    // Painting is ended before the cell is read back. Ending also drops the
                    // painter's settings, so the antialiasing hint has to be set again after
                    // begin.
                    p.end();
                    QVERIFY2(image.copy(area) != bare, qPrintable(enumText(motif.kind)));
                    p.begin(&image);
                    p.setRenderHint(QPainter::Antialiasing);
                }
        }
        QVERIFY(image.save(screenShotPath(QStringLiteral("scene-motifs-nature-1280x800.png"))));
    }

    void genesisOneWithItsTreesBirdsAndFlock()
    {
        const SceneRecipe *recipe = recipeForChapter(QStringLiteral("genesis"), 1);
        // A chapter without a recipe gives a null pointer, and the check returns before it is
        // dereferenced.
        QVERIFY(recipe);
        QSet<MotifKind> kinds;
        for (const Motif &motif : recipe->motifs)
            kinds.insert(motif.kind);
        // Makes sure the saved picture really has these motifs to show, should the recipe table
        // change.
        QVERIFY(kinds.contains(MotifKind::tree) && kinds.contains(MotifKind::birds) &&
                kinds.contains(MotifKind::flock));
        RecipeScene scene(recipeSpec(*recipe, Region::law));
        // Beat 7 with nothing missed, at the moment the pasture frames use as well.
        const QImage image = scene_pictures::settledSceneFrame(scene, {1280, 800}, {SceneState{7, {}, 7}, false},
                                                               kScenePaperColor, kScreenTime);
        QVERIFY(image.save(screenShotPath(QStringLiteral("scene-recipe-genesis-1-nature-1280x800.png"))));
    }
};

LECTORIO_TEST(PastureScreensTest)

} // namespace pasture_screens_test

#include "pasture_screens_test.moc"
