#include "journey_boot.h"
#include "journey_trivia.h"

#include "features/living_scene/presentation/scenes/psalm/psalm_scene.h"

using namespace lectorio;
using namespace lectorio::test;

// From the Paths tab's journey map to the Psalm 23 round, whose pasture grows
// behind the questions: four answers lead the flock in and unroll the path.
class TriviaPastureJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void thePastureGrowsBehindItsRound()
    {
        MainWindow &window = _journey->window();
        const QString toPaths = _journey->clickRailEntry(QStringLiteral("Paths"));
        QVERIFY2(toPaths.isEmpty(), qPrintable(toPaths));
        TriviaSessionScreen *round = openTriviaRound(window, QStringLiteral("psalms"), 23);
        QVERIFY(round);
        auto *pasture = dynamic_cast<PsalmScene *>(&round->sceneView()->scene());
        QVERIFY2(pasture, "the Psalm 23 round shows no pasture");
        const int beat = answerAndReveal(window, round, 4, QStringLiteral("trivia-round-psalm-23-1280x800.png"));
        if (QTest::currentTestFailed())
            return;
        // Four right answers reach the flock and beyond: every sheep in, true to its colours.
        QVERIFY(beat >= 3);
        const auto shown = pasture->valuesAt(round->sceneView()->now());
        const auto &v = static_cast<const PsalmValues &>(*shown);
        QCOMPARE(v.pasture, 1.0);
        QCOMPARE(v.waters, 1.0);
        QCOMPARE(v.flockTone, 1.0);
        QCOMPARE(v.pathProgress, beat >= 4 ? 1.0 : 0.0);
        QVERIFY(_journey->saveScreen(QStringLiteral("trivia-pasture")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("trivia-pasture", TriviaPastureJourney)
namespace {
const bool kTriviaPastureJourney = registerJourney("trivia-pasture", {QStringLiteral("trivia-pasture")});
}
#include "trivia_scene_pasture_journey_test.moc"
