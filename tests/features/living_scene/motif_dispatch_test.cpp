/*
 * Checks the step from a resolved scene to its pixels: the layer a motif falls in, the motifs a
 * layer hands to their painters, and how the brush turns a motif's value into opacity and size.
 * The scene cases build a scene from a short motif list, apply a state of beats reached and
 * missed, read the values at time 0 and call paintMotifs for one layer at a time. Some pass
 * painters that record their brush in a shared list, others paint into an image and read its
 * pixels. That list must be empty when a case starts, because its entries are counted and indexed.
 */
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// What each recording painter was handed.
struct PaintedMotif {
    MotifKind kind;
    double value;
    // Real amounts are positive here (0.12 and 0.5), so -1 cannot be mistaken for a faint greying.
    double fadedAmount; // -1 without a faded palette
    bool dark;
};

// The painters are plain function pointers and can carry no state of their own, so what they see
// goes into this one function-local list.
QList<PaintedMotif> &paintedMotifs()
{
    static QList<PaintedMotif> calls;
    return calls;
}

void recordMotif(const MotifBrush &brush)
{
    // Copies plain values out of the brush, whose motif and palette are references and pointers
    // into the running paint call. A null palette means the motif is not greyed and must be
    // checked before amount() is read.
    paintedMotifs().push_back({brush.motif.kind, brush.value, brush.faded ? brush.faded->amount() : -1, brush.dark});
}

// A 40-unit square at the anchor in the motif's own colour.
void fillSquare(const MotifBrush &brush, quint32 color)
{
    // Entering without growth moves the origin to the anchor and applies the motif's scale alone,
    // so the square keeps its size whatever the motif's value is. With an anchor of (50, 50) and
    // the default scale it covers 30 to 70 both ways.
    brush.enter(false);
    brush.canvas.fillRect(QRectF(-20, -20, 40, 40), fillInk(brush, color));
    brush.leave();
}

void paintRedSquare(const MotifBrush &brush)
{
    fillSquare(brush, 0xFFFF0000);
}

void paintBlueSquare(const MotifBrush &brush)
{
    fillSquare(brush, 0xFF0000FF);
}

MotifPainters recordingPainters()
{
    MotifPainters painters{};
    // Each kind gets the recorder, so a motif that leaves no record was held back by paintMotifs
    // and not by a gap in the table.
    painters.fill(&recordMotif);
    return painters;
}

RecipeScene dispatchScene(SkyMood sky, QList<Motif> motifs)
{
    return RecipeScene(recipeSpec(r(QStringLiteral("test.1"), sky, Terrain::hills, QStringLiteral("A test."),
                                    QStringLiteral("the test"), std::move(motifs)),
                                  Region::law));
}

const RecipeValues &dispatchValues(const std::shared_ptr<const SceneValues> &values)
{
    // The cast is unchecked: the pointer must be non-null and hold RecipeValues, as the values of
    // a RecipeScene do.
    return static_cast<const RecipeValues &>(*values);
}

SceneFrame dispatchFrame()
{
    // The canvas is 430 wide, which puts the anchor x of 215 used in these cases at its centre. No
    // column width is given, so nothing has to move aside.
    return {SceneTransform::fit(QSizeF(430, 932), 0), kScenePaperColor, 0, false};
}

} // namespace

class MotifDispatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so records of one case never
    // reach the counts of the next.
    void init() { paintedMotifs().clear(); }

    void theKindDecidesTheLayerBeforeTheHeight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("layer");
        // For a tree the height decides, and 775 itself already belongs to the near layer; the
        // next row stands a tenth of a unit above it and falls back to the ground.
        QTest::newRow("tree at 775") << int(MotifKind::tree) << 775.0 << int(MotifLayer::near);
        QTest::newRow("tree at 774.9") << int(MotifKind::tree) << 774.9 << int(MotifLayer::ground);
        // 900 lies well past the near limit of 775, yet birds stay in the weather layer: for such
        // kinds the height is not consulted.
        QTest::newRow("birds at 900") << int(MotifKind::birds) << 900.0 << int(MotifLayer::weather);
        QTest::newRow("mountain at 800") << int(MotifKind::mountain) << 800.0 << int(MotifLayer::sky);
        QTest::newRow("embers") << int(MotifKind::embers) << 700.0 << int(MotifLayer::weather);
        QTest::newRow("rainbow") << int(MotifKind::rainbow) << 640.0 << int(MotifLayer::sky);
        QTest::newRow("flaming sword") << int(MotifKind::flamingSword) << 692.0 << int(MotifLayer::ground);
    }

    void theKindDecidesTheLayerBeforeTheHeight()
    {
        QFETCH(int, kind);
        QFETCH(double, y);
        QFETCH(int, layer);
        QCOMPARE(layerOf(m(MotifKind(kind), 2, 215, y)), MotifLayer(layer));
    }

    void eachLayerPaintsItsVisibleMotifs()
    {
        RecipeScene scene =
            dispatchScene(SkyMood::night, {m(MotifKind::tree, 2, 110, 775), m(MotifKind::tree, 3, 300, 700),
                                           m(MotifKind::stars, 4, 215, 400), m(MotifKind::birds, 6, 215, 700)});
        // The state has reached beat 3 with none missed, so the trees of beats 2 and 3 are visible
        // while beats 4 and 6 are not. Applying it long ago lets the entrances finish, which is
        // why the value read at time 0 is exactly 1.
        scene.apply({SceneState{3, {}, 3}, false}, kSceneLongAgo);
        const RecipeValues &values = dispatchValues(scene.valuesAt(0));
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        const MotifPainters painters = recordingPainters();
        paintMotifs(p, scene, values, dispatchFrame(), MotifLayer::near, painters);
        paintMotifs(p, scene, values, dispatchFrame(), MotifLayer::ground, painters);
        // Stars and birds are still ahead: their painters are not called at all.
        paintMotifs(p, scene, values, dispatchFrame(), MotifLayer::sky, painters);
        paintMotifs(p, scene, values, dispatchFrame(), MotifLayer::weather, painters);
        // One tree comes from the near layer (y 775) and one from the ground (y 700). The two
        // later calls must add nothing.
        QCOMPARE(paintedMotifs().size(), 2);
        QCOMPARE(paintedMotifs().at(0).kind, MotifKind::tree);
        QCOMPARE(paintedMotifs().at(0).value, 1.0);
        QVERIFY(paintedMotifs().at(0).dark);
        QCOMPARE(paintedMotifs().at(0).fadedAmount, -1.0);
    }

    // On a desktop canvas the sky's bodies keep clear of the centred content column: moved aside where the sky
    // leaves room, left out where it does not; the stars are not drawn behind it.
    void skyBodiesKeepClearOfTheContentColumn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<bool>("stillShown");
        QTest::newRow("moon of Genesis 1") << int(MotifKind::moon) << QPointF(320, 400) << true;
        QTest::newRow("moon left of centre") << int(MotifKind::moon) << QPointF(150, 300) << true;
        QTest::newRow("bright star") << int(MotifKind::star) << QPointF(215, 250) << true;
        QTest::newRow("rainbow") << int(MotifKind::rainbow) << QPointF(215, 640) << false;
        // The star field lies within the design width, all of it behind the column here.
        QTest::newRow("stars") << int(MotifKind::stars) << QPointF(215, 400) << false;
    }

    void skyBodiesKeepClearOfTheContentColumn()
    {
        QFETCH(int, kind);
        QFETCH(QPointF, anchor);
        QFETCH(bool, stillShown);
        RecipeScene scene = dispatchScene(SkyMood::night, {m(MotifKind(kind), 1, anchor.x(), anchor.y())});
        // Beat 6 is past the motif's beat 1, so a motif missing from the image was left out for
        // lack of room and not because it was still ahead.
        scene.apply({SceneState{6, {}, 6}, false}, kSceneLongAgo);
        const QSize canvas(1280, 800);
        constexpr int kColumn = 720;
        QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        const SceneFrame frame{SceneTransform::fit(QSizeF(canvas), 24), kScenePaperColor, 0, false, kColumn};
        // The other cases skip this step, so there one scene unit is one pixel. Here the scene is
        // fitted to a wide canvas, and paintMotifs needs the painter to carry that transform
        // already.
        frame.transform.applyTo(p);
        paintMotifs(p, scene, dispatchValues(scene.valuesAt(0)), frame, MotifLayer::sky);
        p.end();
        // The column covers pixels 280 to 999: (1280 - 720) / 2 = 280 on either side.
        const QRect column((canvas.width() - kColumn) / 2, 0, kColumn, canvas.height());
        int outside = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const bool painted = qAlpha(image.pixel(x, y)) > 0;
                QVERIFY2(!painted || !column.contains(x, y),
                         qPrintable(QStringLiteral("painted at %1,%2").arg(x).arg(y)));
                outside += painted;
            }
        // A motif that was moved aside leaves some pixels beside the column; one that was left out
        // leaves none at all. The loop above has already ruled out pixels inside the column.
        QCOMPARE(outside > 0, stillShown);
    }

    void aMissedMotifGreysByWhetherItGivesLight()
    {
        RecipeScene scene =
            dispatchScene(SkyMood::day, {m(MotifKind::lamp, 2, 110, 795), m(MotifKind::tower, 3, 215, 720),
                                         m(MotifKind::tree, 4, 300, 700), m(MotifKind::birds, 6, 215, 700)});
        // Beats 2 and 3 are missed, beat 4 is reached without a miss, and the birds of beat 6 are
        // still ahead, so three motifs are recorded.
        scene.apply({SceneState{4, {2, 3}, 4}, false}, kSceneLongAgo);
        const RecipeValues &values = dispatchValues(scene.valuesAt(0));
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        paintMotifs(p, scene, values, dispatchFrame(), MotifLayer::near, recordingPainters());
        paintMotifs(p, scene, values, dispatchFrame(), MotifLayer::ground, recordingPainters());
        QCOMPARE(paintedMotifs().size(), 3);
        // The lamp comes first because the near layer is painted first here and 795 is past its
        // limit of 775; the tower and the tree follow from the ground layer in list order.
        QCOMPARE(paintedMotifs().at(0).kind, MotifKind::lamp);
        QCOMPARE(paintedMotifs().at(0).fadedAmount, 0.5);
        QCOMPARE(paintedMotifs().at(1).kind, MotifKind::tower);
        QCOMPARE(paintedMotifs().at(1).fadedAmount, 0.12);
        // Beat 4 was not missed, though others were.
        QCOMPARE(paintedMotifs().at(2).fadedAmount, -1.0);
        for (const MotifKind kind :
             {MotifKind::fire, MotifKind::flamingSword, MotifKind::lamp, MotifKind::lampstand, MotifKind::altar,
              MotifKind::cloudPillar, MotifKind::embers, MotifKind::star, MotifKind::glory, MotifKind::lightning})
            QVERIFY(givesLight(kind));
        // The single star gives light but the field of stars does not, so the two kinds must not
        // be treated alike.
        QVERIFY(!givesLight(MotifKind::stars));
        QVERIFY(!givesLight(MotifKind::tower));
    }

    void laterMotifsPaintOverEarlierOnes()
    {
        // Value-initialised, so the kinds not set below hold null pointers.
        MotifPainters painters{};
        painters[std::size_t(MotifKind::tree)] = &paintRedSquare;
        painters[std::size_t(MotifKind::palm)] = &paintBlueSquare;
        for (const bool treeFirst : {true, false}) {
            QList<Motif> motifs{m(MotifKind::tree, 2, 50, 50), m(MotifKind::palm, 3, 50, 50)};
            // Just the list order changes; the tree keeps beat 2 and the palm beat 3. This shows
            // that the place in the list, not the beat, decides which motif lies on top.
            if (!treeFirst)
                std::swap(motifs[0], motifs[1]);
            RecipeScene scene = dispatchScene(SkyMood::day, motifs);
            scene.apply({SceneState{7, {}, 7}, false}, kSceneLongAgo);
            QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            paintMotifs(p, scene, dispatchValues(scene.valuesAt(0)), dispatchFrame(), MotifLayer::ground, painters);
            p.end();
            // Both squares cover (50, 50), so the pixel shows the last one painted: blue when the
            // palm comes second, red when the tree does.
            QCOMPARE(image.pixel(50, 50), treeFirst ? 0xFF0000FFu : 0xFFFF0000u);
        }
    }

    void aKindWithoutAPainterDrawsNothing()
    {
        RecipeScene scene = dispatchScene(SkyMood::day, {m(MotifKind::tree, 2, 50, 50)});
        scene.apply({SceneState{7, {}, 7}, false}, kSceneLongAgo);
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // The table is all null pointers, so paintMotifs has to test an entry before it calls it.
        paintMotifs(p, scene, dispatchValues(scene.valuesAt(0)), dispatchFrame(), MotifLayer::ground, MotifPainters{});
        p.end();
        QCOMPARE(image.pixel(50, 50), 0u);
    }

    void inkFadesInAndClamps()
    {
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        const SceneFrame frame = dispatchFrame();
        const Motif motif = m(MotifKind::lamp, 2, 100, 700, {.s = 2});
        const quint32 color = withAlpha(0xFF336699, 0.8);
        const MotifBrush settled{p, frame, motif, 1, nullptr, false};
        // The colour's 0.8 times the factor 2 would give 1.6, and the ink stops at full opacity
        // instead of wrapping round.
        QCOMPARE(qAlpha(settled.ink(color, 2)), 255);
        const MotifBrush half{p, frame, motif, 0.5, nullptr, false};
        // 0.5 × 0.8 × 255 = 102. The value thins the alpha, and the colour channels stay as they
        // were.
        QCOMPARE(qAlpha(half.ink(color)), 102);
        QCOMPARE(half.ink(color) & 0xFFFFFF, 0x336699u);
        // A value may overshoot 1 while a motif arrives. That may enlarge the motif, but its
        // opacity must stay at 1.
        const MotifBrush arriving{p, frame, motif, 1.03, nullptr, false};
        QCOMPARE(arriving.alpha(), 1.0);
        const FadedColors faded(0.12);
        const MotifBrush greyed{p, frame, motif, 1, &faded, false};
        QCOMPARE(greyed.ink(0xFF336699), faded.of(0xFF336699));
        QCOMPARE(fillInk(half, color).color().rgba(), half.ink(color));
    }

    void enterGrowsAboutTheAnchor()
    {
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        const SceneFrame frame = dispatchFrame();
        const Motif motif = m(MotifKind::tree, 2, 100, 700, {.s = 2});
        const MotifBrush brush{p, frame, motif, 0.3, nullptr, false};
        brush.enter(false);
        // Without growth the value of 0.3 plays no part: the transform is the anchor and the
        // motif's scale of 2.
        QCOMPARE(p.worldTransform(), QTransform::fromTranslate(100, 700).scale(2, 2));
        brush.leave();
        QCOMPARE(brush.alpha(), 0.3);
        brush.enter();
        // With growth the scale becomes 2 × 0.3 = 0.6, so a point 10 units right of the anchor
        // lands 6 units right of it, at 106.
        QCOMPARE(p.worldTransform().map(QPointF(10, 0)), QPointF(106, 700));
        brush.leave();
        // Each enter needs its leave. Once both pairs are closed the painter is back at the
        // identity, and the next motif starts from a clean transform.
        QCOMPARE(p.worldTransform(), QTransform());
    }
};

LECTORIO_TEST(MotifDispatchTest)
#include "motif_dispatch_test.moc"
