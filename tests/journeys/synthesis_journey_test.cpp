#include "journey_boot.h"

#include "analysis_kinds.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/synthesis/presentation/screens/devotional_synthesis_screen.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_game.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_view.h"
#include "features/synthesis/presentation/widgets/synthesis_game_parts.h"
#include "features/paths/presentation/widgets/path_analysis_question_view.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// The synthesis step's link opened from the booted program, the board played
// with clicks where its swatches and rows are drawn: one sense right and two
// swapped, then all right, banking the day under the flourish.
class SynthesisJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void theBoardIsPlayedByClicks()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        local::registerAnalysisKinds(journey.backend().server());
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        QVERIFY(app);
        // The user's account, as they hold one: the analyses answer only a signed-in user.
        JOURNEY_CHECK(journey.signUp(QStringLiteral("reader@example.org")));
        // The reading paths' analysis question plays this board.
        QVERIFY(bool(programPathAnalysisBoard()));

        app->router().go(QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16&level=2"));
        DevotionalSynthesisScreen *screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<DevotionalSynthesisScreen>(window)) && screen->game(), 30000);
        QTRY_VERIFY(pagesSettledIn(window));
        DevotionalSynthesisGame *game = screen->game();
        const QList<DevotionalSenseItem> senses = game->model().senses();
        QCOMPARE(senses.size(), 3);
        const auto colourOf = [](const DevotionalSenseItem &sense) { return interpretiveSenseColor(sense.key); };
        const auto place = [&](const DevotionalSenseItem &sense, quint32 colour) {
            SynthesisPaletteSwatch *swatch = game->swatchOf(colour);
            QVERIFY(scrollIntoViewOnWindow(window, swatch));
            JOURNEY_CLICK(window, swatch);
            QTRY_COMPARE(game->model().selected(), colour);
            SynthesisLabelRow *row = game->rowOf(sense.key);
            QVERIFY(scrollIntoViewOnWindow(window, row));
            JOURNEY_CLICK(window, row);
        };

        // The first right, the other two swapped.
        place(senses.at(0), colourOf(senses.at(0)));
        place(senses.at(1), colourOf(senses.at(2)));
        place(senses.at(2), colourOf(senses.at(1)));
        QTRY_VERIFY(SnackBar::shownOver(game));
        QCOMPARE(SnackBar::shownOver(game)->message(), QStringLiteral("2 still misplaced — the rest locked in!"));
        QVERIFY(game->model().isLocked(senses.at(0).key));
        QVERIFY(!game->model().isLocked(senses.at(1).key));
        QVERIFY(game->swatchOf(colourOf(senses.at(0)))->isUsed());
        QVERIFY(!game->swatchOf(colourOf(senses.at(1)))->isUsed());
        QVERIFY(saveSettledShot(window, QStringLiteral("synthesis-game-john-3-16-1280x800.png")));

        place(senses.at(1), colourOf(senses.at(1)));
        place(senses.at(2), colourOf(senses.at(2)));
        QVERIFY(game->model().isSolved());
        DevotionalStreakStore &streak = window.services()->devotionalStreakStore();
        QTRY_VERIFY(streak.isStepDone(QStringLiteral("synthesis~L2")));
        // The first step of the day banks it: the flourish over the window, which lets clicks through.
        QTRY_VERIFY(shownDevotionalStepFlourish());
        const QPointer<DevotionalFlourishContent> content = shownDevotionalStepFlourish()->content();
        JOURNEY_CLICK(window, game->rowOf(senses.at(0).key));
        QTRY_VERIFY(content && content->progress() == 1.0);
        QCOMPARE(content->streakLine(), QStringLiteral("1 day streak"));
        QTRY_VERIFY_WITH_TIMEOUT(SnackBar::shownOver(game) && SnackBar::shownOver(game)->message()
                                     == DevotionalSynthesisScreen::kSolved, 10000);
    }

    // A legendary level's synthesis step inside the session (the levels
    // before it are reached by playing the whole day: the session is opened
    // at that step by its link), played hard, without a hint.
    void theSessionsSynthesisStepStreamsThenPlays()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        app->router().go(QStringLiteral("/devotional/session?level=5&step=synthesis~L5"));
        DevotionalSynthesisView *view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((view = shownWidgetOf<DevotionalSynthesisView>(window)) && view->game(), 60000);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(view->isHard());
        DevotionalSynthesisGame *game = view->game();
        const QList<DevotionalSenseItem> senses = game->model().senses();
        QVERIFY(senses.size() >= 2);
        // All wrong first: the colours go back and no hint is offered in hard mode.
        for (qsizetype i = 0; i < senses.size(); ++i) {
            const quint32 wrong = interpretiveSenseColor(senses.at((i + 1) % senses.size()).key);
            SynthesisPaletteSwatch *swatch = game->swatchOf(wrong);
            QVERIFY(scrollIntoViewOnWindow(window, swatch));
            JOURNEY_CLICK(window, swatch);
            SynthesisLabelRow *row = game->rowOf(senses.at(i).key);
            QVERIFY(scrollIntoViewOnWindow(window, row));
            JOURNEY_CLICK(window, row);
        }
        QTRY_VERIFY(SnackBar::shownOver(game));
        QCOMPARE(SnackBar::shownOver(game)->message(), QStringLiteral("Not quite — study the highlights and try again."));
        QVERIFY(!game->showsHint());
        for (const DevotionalSenseItem &sense : senses) {
            SynthesisPaletteSwatch *swatch = game->swatchOf(interpretiveSenseColor(sense.key));
            QVERIFY(scrollIntoViewOnWindow(window, swatch));
            JOURNEY_CLICK(window, swatch);
            SynthesisLabelRow *row = game->rowOf(sense.key);
            QVERIFY(scrollIntoViewOnWindow(window, row));
            JOURNEY_CLICK(window, row);
        }
        QVERIFY(game->model().isSolved());
        QTRY_VERIFY(window.services()->devotionalStreakStore().isStepDone(QStringLiteral("synthesis~L5")));
        QVERIFY(journey.saveScreen(QStringLiteral("synthesis")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("synthesis", SynthesisJourney)
namespace {
const bool kSynthesisJourney = registerJourney("synthesis", {QStringLiteral("synthesis")});
} // namespace

#include "synthesis_journey_test.moc"
