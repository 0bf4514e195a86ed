#include "journey_boot.h"
#include "journey_trivia.h"

#include "features/living_scene/presentation/scenes/revelation/revelation_scene.h"
#include "features/living_scene/presentation/widgets/keyword_reveal.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"

using namespace lectorio;
using namespace lectorio::test;

// From the Paths tab's journey map to the Revelation 22 round, whose city
// stands behind the questions: four answers unroll the river of life and
// grow the trees on either side, which bear their fruit.
class TriviaCityJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void theRiverOfLifeFlowsBehindItsRound()
    {
        MainWindow &window = _journey->window();
        const QString toPaths = _journey->clickRailEntry(QStringLiteral("Paths"));
        QVERIFY2(toPaths.isEmpty(), qPrintable(toPaths));
        // The last chapter of the map lies far below the fold: the wheel turns on until it is in view.
        PathsScreen *paths = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (paths = shownWidgetOf<PathsScreen>(window)) && mapNodeOf(paths, QStringLiteral("revelation"), 22), 20000);
        bool inView = false;
        for (int sweep = 0; sweep < 20 && !inView; ++sweep)
            inView = scrollIntoViewOnWindow(window, mapNodeOf(paths, QStringLiteral("revelation"), 22)->control());
        QVERIFY2(inView, "the Revelation 22 node cannot be scrolled into view");
        TriviaSessionScreen *round = openTriviaRound(window, QStringLiteral("revelation"), 22);
        QVERIFY(round);
        auto *city = dynamic_cast<RevelationScene *>(&round->sceneView()->scene());
        QVERIFY2(city, "the Revelation 22 round shows no city");
        const int beat = answerAndReveal(window, round, 4, QStringLiteral("trivia-round-revelation-22-1280x800.png"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(beat >= 3);
        const auto shown = city->valuesAt(round->sceneView()->now());
        const auto &v = static_cast<const RevelationValues &>(*shown);
        QCOMPARE(v.river, 1.0);
        QCOMPARE(v.riverAlpha, 1.0);
        QCOMPARE(v.farTrees, (QList<double>{1, 1}));
        QCOMPARE(v.nearTrees, (QList<double>{1, 1}));
        QCOMPARE(v.fruit, beat >= 4 ? 1.0 : 0.0);
        // The reveal names a word of the answered verse, in Greek.
        const KeywordReveal *reveal = round->questionView()->keywordReveal();
        QVERIFY(reveal);
        QVERIFY(!reveal->content().word.isHebrew);
        QVERIFY2(!reveal->content().word.text.isEmpty(), "the reveal shows no word");
        QVERIFY(_journey->saveScreen(QStringLiteral("trivia-city")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("trivia-city", TriviaCityJourney)
namespace {
const bool kTriviaCityJourney = registerJourney("trivia-city", {QStringLiteral("trivia-city")});
}
#include "trivia_scene_city_journey_test.moc"
