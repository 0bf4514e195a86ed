#include "journey_boot.h"
#include "journey_trivia.h"

#include "features/living_scene/presentation/scenes/eden/eden_scene.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_scene.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "features/paths/presentation/widgets/quiz_session_top_row.h"
#include "shared/widgets/gestures/tap_surface.h"

using namespace lectorio;
using namespace lectorio::test;

// The two hand-made scenes of the law: from the Paths tab's journey map to
// the Genesis 2 round, whose garden grows behind the questions, and back to
// the map for the Exodus 14 round, whose sea parts.
class TriviaGardenSeaJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void theGardenAndTheSeaGrowBehindTheirRounds()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toPaths = journey.clickRailEntry(QStringLiteral("Paths"));
        QVERIFY2(toPaths.isEmpty(), qPrintable(toPaths));

        TriviaSessionScreen *garden = openTriviaRound(window, QStringLiteral("genesis"), 2);
        QVERIFY(garden);
        auto *eden = dynamic_cast<EdenScene *>(&garden->sceneView()->scene());
        QVERIFY2(eden, "the Genesis 2 round shows no garden");
        const int beat = answerAndReveal(window, garden, 3, QStringLiteral("trivia-round-genesis-2-1280x800.png"));
        if (QTest::currentTestFailed())
            return;
        const auto grownValues = eden->valuesAt(garden->sceneView()->now());
        const auto &grown = static_cast<const EdenValues &>(*grownValues);
        // By the third beat the ground is green and the garden planted.
        QVERIFY(beat >= 3);
        QCOMPARE(grown.green, 1.0);
        QCOMPARE(grown.farPlants, QList<double>(grown.farPlants.size(), 1.0));
        QCOMPARE(grown.river, beat >= 4 ? 1.0 : 0.0);

        // Back to the map, on to the sea.
        JOURNEY_CLICK(window, garden->topRow()->backButton());
        TriviaSessionScreen *sea = openTriviaRound(window, QStringLiteral("exodus"), 14);
        QVERIFY(sea);
        auto *exodus = dynamic_cast<ExodusScene *>(&sea->sceneView()->scene());
        QVERIFY2(exodus, "the Exodus 14 round shows no parted sea");
        const int seaBeat = answerAndReveal(window, sea, 3, QStringLiteral("trivia-round-exodus-14-1280x800.png"));
        if (QTest::currentTestFailed())
            return;
        const auto partedValues = exodus->valuesAt(sea->sceneView()->now());
        const auto &parted = static_cast<const ExodusValues &>(*partedValues);
        QCOMPARE(parted.wind, 1.0);
        QVERIFY(parted.parting >= 0.52);
        QCOMPARE(parted.crest, 1.0);
        // The walls stand at the height of the beat reached.
        QCOMPARE(parted.parting, ExodusTargets(SceneState{seaBeat, {}, 3}, false).parting);
        QVERIFY(journey.saveScreen(QStringLiteral("trivia-garden-sea")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("trivia-garden-sea", TriviaGardenSeaJourney)
namespace {
const bool kTriviaGardenSeaJourney = registerJourney("trivia-garden-sea", {QStringLiteral("trivia-garden-sea")});
}
#include "trivia_scene_garden_sea_journey_test.moc"
