/*
 * Drives the booted app through a whole six-question round and checks what the scene behind it has
 * reached as the answers add up. Clicks go to the real window, while the checks read the round's
 * beat, the scene's values at the view's own clock and the grabbed pixels. Each step starts from
 * the state the last one left, so the order is fixed: map, round, beat 5, beat 6, finish. Motif
 * values are read only after a wait for the scene to come to rest.
 */
#include "journey_boot.h"
#include "journey_trivia.h"

#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Whether the scene shows the moon's pale disc anywhere within that area of the view.
bool moonDiscWithin(LivingSceneView &view, const QRect &area)
{
    // grab() renders this view and its child widgets alone, so light pixels of other widgets lying
    // over it cannot be taken for the moon.
    const QImage scene = view.grab().toImage();
    const QColor disc(0xE6, 0xED, 0xF3);
    // The image is in device pixels and the area in logical ones: at a ratio of 2, a 300 by 200
    // area at (100, 50) becomes 600 by 400 at (200, 100). Clipping keeps pixelColor in range, and
    // an area wholly outside the image leaves nothing to loop over, which gives false.
    const QRect pixels = QRect(area.topLeft() * scene.devicePixelRatio(), area.size() * scene.devicePixelRatio())
                             .intersected(scene.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // The disc is (230, 237, 243) and the summed difference must stay under 8: (232, 239,
            // 245) differs by 6 and counts, (233, 240, 245) differs by 8 and does not.
            const QColor shown = scene.pixelColor(x, y);
            if (std::abs(shown.red() - disc.red()) + std::abs(shown.green() - disc.green()) +
                    std::abs(shown.blue() - disc.blue()) <
                8)
                return true;
        }
    return false;
}

} // namespace

// A chapter with a recipe of its own: from the Paths tab's journey map to the
// Daniel 6 round, whose night city grows behind the questions.
class TriviaSceneJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void aRecipeChapterGrowsItsOwnScene()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toPaths = journey.clickRailEntry(QStringLiteral("Paths"));
        QVERIFY2(toPaths.isEmpty(), qPrintable(toPaths));
        PathsScreen *paths = nullptr;
        // The left side of && guards the lookup, which runs only once a Paths screen is shown.
        QTRY_VERIFY_WITH_TIMEOUT(
            (paths = shownWidgetOf<PathsScreen>(window)) && mapNodeOf(paths, QStringLiteral("daniel"), 6), 20000);
        TriviaChapterNode *daniel6 = mapNodeOf(paths, QStringLiteral("daniel"), 6);
        QVERIFY(scrollIntoViewOnWindow(window, daniel6->control()));
        JOURNEY_CLICK(window, daniel6->control());

        TriviaSessionScreen *round = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((round = shownWidgetOf<TriviaSessionScreen>(window)) && !round->isLoading(), 20000);
        QCOMPARE(round->questions().size(), 6);
        QVERIFY(round->sceneView() && round->sceneView()->isVisible());
        auto *scene = dynamic_cast<RecipeScene *>(&round->sceneView()->scene());
        QVERIFY2(scene, "the round shows no recipe scene");
        QCOMPARE(scene->recipe().key, QStringLiteral("daniel.6"));
        QCOMPARE(scene->shaders().terrain.structure, TerrainStructure::wall);
        QVERIFY(scene->shaders().isDark());

        for (int answered = 0; answered < 4; ++answered) {
            answerRight(window, round);
            // A failed check inside a helper returns from the helper alone, so the test has to
            // stop itself here.
            if (QTest::currentTestFailed())
                return;
        }
        // Four of six answers: beat 5, the whole land in colour.
        QCOMPARE(round->sceneState().beat, 5);
        // The round's state and the view's inputs are compared separately, which shows that the
        // beat has reached the scene.
        QCOMPARE(round->sceneView()->inputs().beat, 5);
        LivingSceneView *view = round->sceneView();
        // The land and every motif that grew in have come to rest.
        const auto settledAt = [scene, view] {
            // Worked out afresh on each call, because the fifth answer starts another motif whose
            // end can lie later. With the land settled at 3.0 and motifs ending at 2.5 and 4.2,
            // the result is 4.2.
            double last = view->scene().landSettledAt();
            for (const TimedValue &motif : scene->timeline().motifs())
                last = std::max(last, motif.endTime());
            return last;
        };
        QTRY_VERIFY_WITH_TIMEOUT(view->now() > settledAt() && !view->pulseFrame(), 10000);
        const auto *values = static_cast<const RecipeValues *>(view->scene().valuesAt(view->now()).get());
        QCOMPARE(values->land, 1.0);
        QCOMPARE(values->motifs.mid(0, 3), QList<double>({1, 1, 1}));
        QCOMPARE(values->motifs.at(3), 0.0);
        QVERIFY(saveSettledShot(window, QStringLiteral("trivia-round-daniel-6-1280x800.png")));

        // A fifth answer reaches beat 6: the moon rises over the lions' den.
        answerRight(window, round);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(round->sceneState().beat, 6);
        QTRY_VERIFY_WITH_TIMEOUT(view->now() > settledAt() && !view->pulseFrame(), 10000);
        const auto *grown = static_cast<const RecipeValues *>(view->scene().valuesAt(view->now()).get());
        // List equality compares the length too, so there must be exactly four motifs, all fully
        // grown.
        QCOMPARE(grown->motifs, QList<double>({1, 1, 1, 1}));
        QCOMPARE(scene->recipe().motifs.at(2).kind, MotifKind::lions);
        QCOMPARE(scene->recipe().motifs.at(2).v, 1); // with their den
        QVERIFY(saveSettledShot(window, QStringLiteral("trivia-round-daniel-6-motifs-1280x800.png")));
        QVERIFY2(!moonDiscWithin(*view, round->contentColumn()->geometry()), "the moon is drawn behind the answers");

        // The finish screen's title stands over the same scene: the moon stays beside it.
        checkRightAnswer(window, round);
        if (QTest::currentTestFailed())
            return;
        JOURNEY_CLICK(window, round->resultBar()->continueButton());
        QTRY_VERIFY(round->isFinished() && round->completeView() && round->completeView()->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("trivia-finish-daniel-6-1280x800.png")));
        QVERIFY2(!moonDiscWithin(*view, round->contentColumn()->geometry()), "the moon is drawn behind the finish");
        QVERIFY(journey.saveScreen(QStringLiteral("trivia-scene")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("trivia-scene", TriviaSceneJourney)
namespace {
// Initialising this constant is what runs registerJourney, during static initialisation; its value
// is not read here.
const bool kTriviaSceneJourney = registerJourney("trivia-scene", {QStringLiteral("trivia-scene")});
}
#include "trivia_scene_journey_test.moc"
