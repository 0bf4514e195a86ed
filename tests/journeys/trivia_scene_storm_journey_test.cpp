#include "journey_boot.h"
#include "journey_trivia.h"

#include "features/living_scene/presentation/scenes/jonah/jonah_scene.h"

using namespace lectorio;
using namespace lectorio::test;

// From the Paths tab's journey map to the Jonah 1 round, whose storm calms
// behind the questions: three right answers take three sevenths off it.
class TriviaStormJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void theStormCalmsBehindItsRound()
    {
        MainWindow &window = _journey->window();
        const QString toPaths = _journey->clickRailEntry(QStringLiteral("Paths"));
        QVERIFY2(toPaths.isEmpty(), qPrintable(toPaths));
        TriviaSessionScreen *round = openTriviaRound(window, QStringLiteral("jonah"), 1);
        QVERIFY(round);
        auto *storm = dynamic_cast<JonahScene *>(&round->sceneView()->scene());
        QVERIFY2(storm, "the Jonah 1 round shows no storm");
        const int beat = answerAndReveal(window, round, 3, QStringLiteral("trivia-round-jonah-1-1280x800.png"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(beat >= 1);
        const double expected = stormIntensity(round->sceneState());
        QVERIFY(expected < 1);
        // Each read holds its values: the scene keeps only the last values asked of it.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const std::shared_ptr<const SceneValues> values = storm->valuesAt(round->sceneView()->now());
                return qAbs(static_cast<const JonahValues &>(*values).storm - expected) < 1e-9;
            }(),
            10000);
        QVERIFY(_journey->saveScreen(QStringLiteral("trivia-storm")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("trivia-storm", TriviaStormJourney)
namespace {
const bool kTriviaStormJourney = registerJourney("trivia-storm", {QStringLiteral("trivia-storm")});
}
#include "trivia_scene_storm_journey_test.moc"
