// The devotional session over the real boot and the local backend, on 15
// June 2026 in curated mode: the rail's "Devotional" and the scripture hero
// open level 1 (John 3 in the KJV), its "Continue" banks the day with the
// flourish, the finish card looks ahead at tomorrow and "Done" goes back;
// level 5 shows three checkpoints and the synthesis step's preview.
// Screenshots of each.

#include "devotional_boot_rig.h"
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "services/bible/reader/translation_store.h"
#include "features/devotional/application/devotional_session_controller.h"
#include "services/devotional/progress/devotional_store_support.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/devotional/presentation/screens/devotional_session_screen.h"
#include "features/devotional/presentation/widgets/devotional_finish_card.h"
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_pill_button.h"
#include "features/devotional/presentation/widgets/devotional_read_card.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_view.h"
#include "features/devotional/presentation/widgets/devotional_scripture_hero.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/devotional_walk.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "analysis_kinds.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/kit_texts.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Every test in the class runs on this one morning, so the day that the first test banks is still
// today for the later ones.
const QDateTime kSessionNow(QDate(2026, 6, 15), QTime(9, 30));

// A window can take on its new size some time after resize() returns, so the helper polls until
// the size is there. Without the wait, a screenshot or a layout check could still see the old
// size.
void resizeSessionWindow(QWidget &window, QSize size)
{
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
}

} // namespace

// The three tests share one booted window, one backend and one signed-up user, and Qt Test runs
// them in the order of declaration. That order matters: the first expects an unbanked day and
// banks it, and the last relies on the level 1 step being done. Each test therefore ends on
// /devotional, which is where the next one pushes its session.
class DevotionalSessionBootTest final : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. The boot has to come first because it fills _window, which
    // the sign-up then dereferences.
    void initTestCase()
    {
        bootDevotionalWindow(kSessionNow, _data, _backend, _window, _app);
        signUpDevotionalUser(*_window, QStringLiteral("session@example.org"));
    }

    // Runs once after the last test, so the window stays alive from one test to the next.
    void cleanupTestCase() { releaseDevotionalWindow(_window, _backend); }

    void theHeroOpensTheSessionAndItsFirstContinueBanksTheDay()
    {
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(*_window));
        DesktopRailItem *entry = railItemLabelled(shownWidgetOf<TabScaffold>(*_window), QStringLiteral("Devotional"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(*_window));
        // The walk is null until its data has come through the local backend, hence the long
        // limit. The hero is awaited separately because it can appear later than the walk that
        // holds it, and the raw pointer is taken after both waits.
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalScreen>(*_window)->walk(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalScreen>(*_window)->walk()->findChild<DevotionalScriptureHero *>(),
                                 20000);
        auto *hero = shownWidgetOf<DevotionalScreen>(*_window)->walk()->findChild<DevotionalScriptureHero *>();
        QCOMPARE(hero->step().toolLabel, QStringLiteral("John 3"));
        // The hero's card takes the tap.
        QVERIFY(hero->findChild<InteractiveCard *>());
        QTest::mouseClick(hero->findChild<InteractiveCard *>(), Qt::LeftButton);
        QTRY_VERIFY(shownWidgetOf<DevotionalSessionScreen>(*_window));
        // The whole location is compared, query included, because the step and the level reach the
        // session through the route.
        QCOMPARE(_app->router().location(), QStringLiteral("/devotional/session?step=scripture&level=1"));

        DevotionalSessionScreen *screen = shownWidgetOf<DevotionalSessionScreen>(*_window);
        DevotionalSessionController &session = screen->controller();
        // The items are empty or stale until the build ends, so everything about the steps is
        // checked after this wait.
        QTRY_VERIFY_WITH_TIMEOUT(!session.loading(), 20000);
        QCOMPARE(session.level(), 1);
        QCOMPARE(session.items().size(), 1);
        QCOMPARE(session.currentStep()->toolLabel, QStringLiteral("John 3"));
        // Level 1 has a single step, and its progress is drawn as a bar instead of checkpoints.
        // The bar can then take two values here: 0 of 1 is 0.0 now, and 1 of 1 is 1.0 after
        // "Continue".
        QVERIFY(screen->checkpoints() && screen->checkpoints()->isBar());
        QCOMPARE(screen->checkpoints()->barValue(), 0.0);
        QVERIFY(visibleKitTexts(*screen).contains(QStringLiteral("Today's Journey")));
        auto *card = screen->body()->findChild<DevotionalReadCard *>();
        QVERIFY(card);
        auto *passage = qobject_cast<DevotionalPassageView *>(card->kindView());
        QVERIFY(passage);
        // The card is there before its text. The state is polled until it is "passage", and the
        // translation and verses are read after that.
        QTRY_COMPARE_WITH_TIMEOUT(passage->state(), QStringLiteral("passage"), 20000);
        QCOMPARE(passage->translationId(), QStringLiteral("kjv"));
        QVERIFY(!passage->shownVerses().isEmpty());
        QCOMPARE(screen->continueButton()->label(), QStringLiteral("Continue"));
        QVERIFY(screen->continueButton()->isOn());
        QVERIFY(saveSettledShot(*_window, QStringLiteral("devotional-session-1280x800.png")));

        // The day is not banked yet: "Continue" shows the flourish.
        DevotionalStreakStore &streak = _window->services()->devotionalStreakStore();
        // This is the precondition for the flourish: on a day that is already banked, "Continue"
        // would move on without one.
        QVERIFY(!streak.isTodayBanked());
        QTest::mouseClick(screen->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(session.flourish());
        QCOMPARE(session.flourish()->streak, 1);
        QTRY_VERIFY(screen->body()->findChild<DevotionalStepFlourishCard *>());
        // "Continue" is off while the flourish counts up, and a click in that time would do
        // nothing. The test waits for it to come on again before it reads the streak line and
        // clicks a second time.
        QVERIFY(!screen->continueButton()->isOn());
        QVERIFY(streak.isStepDone(QStringLiteral("scripture")));
        QTRY_VERIFY_WITH_TIMEOUT(screen->continueButton()->isOn(), 5000);
        QCOMPARE(screen->body()->findChild<DevotionalFlourishContent *>()->streakLine(), QStringLiteral("1 day streak"));
        QCOMPARE(screen->checkpoints()->barValue(), 1.0);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("devotional-session-flourish-1280x800.png")));

        // Its "Continue" leads to the finish card and, on the banked day, the celebration.
        QTest::mouseClick(screen->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<DevotionalFinishCard *>(screen->body()));
        auto *finish = qobject_cast<DevotionalFinishCard *>(screen->body());
        QVERIFY(finish);
        QVERIFY(session.completionRecorded());
        QTRY_VERIFY(_window->findChild<DevotionalStreakCelebration *>());
        // The celebration comes in a modal sheet over the finish card. It has to be gone, not just
        // closing, before "Done" is clicked below, or the click could miss the button.
        _window->findChild<ModalSheet *>()->close();
        QTRY_VERIFY(!_window->findChild<ModalSheet *>());
        // The line about tomorrow is null until tomorrow's reading has been looked up, so the
        // pointer is awaited before its text is read.
        QTRY_VERIFY_WITH_TIMEOUT(finish->tomorrowLine(), 20000);
        QVERIFY(finish->tomorrowLine()->text().startsWith(QStringLiteral("Tomorrow's reading · ")));
        QVERIFY(visibleKitTexts(*finish).contains(QStringLiteral("Journey complete")));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("devotional-finish-card-1280x800.png")));

        // The depth tells going back from going forward. A push of /devotional would show the same
        // location but give depth + 1, where "Done" must give depth - 1.
        const qsizetype depth = _app->router().matches().size();
        QTest::mouseClick(finish->doneButton(), Qt::LeftButton);
        QTRY_COMPARE(_app->router().matches().size(), depth - 1);
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/devotional"));
    }

    void levelFiveShowsThreeCheckpointsAndTheSynthesisPreview()
    {
        // The narrow size is for this test's screenshot. The last line puts back 1280x800, as the
        // window is shared.
        resizeSessionWindow(*_window, {420, 860});
        // The analysis the step streams before its board.
        local::registerAnalysisKinds(_backend->server());
        _app->router().push(QStringLiteral("/devotional/session?step=synthesis~L5&level=5"));
        QTRY_VERIFY(shownWidgetOf<DevotionalSessionScreen>(*_window));
        DevotionalSessionScreen *screen = shownWidgetOf<DevotionalSessionScreen>(*_window);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->controller().loading(), 20000);
        QCOMPARE(screen->controller().items().size(), 3);
        // The route names the synthesis step, which is the second of the three, so the session
        // starts at index 1 although the route was not reached through step 0.
        QCOMPARE(screen->controller().index(), 1);
        QVERIFY(screen->checkpoints() && !screen->checkpoints()->isBar());
        QVERIFY(screen->checkpoints()->breathes(1));
        // The drawn values can need some time to reach their targets, so both are polled. The
        // current checkpoint, index 1, settles at 1.2 times its size.
        QTRY_COMPARE(screen->checkpoints()->shownLeadFill(0), 1.0);
        QTRY_COMPARE(screen->checkpoints()->shownScale(1), 1.2);
        auto *card = screen->body()->findChild<DevotionalReadCard *>();
        QVERIFY(card);
        QCOMPARE(card->step().kind, DevotionalStepKind::synthesis);
        // The step plays the synthesis board in the card, not a preview that opens elsewhere.
        QVERIFY(!card->preview());
        auto *view = card->findChild<DevotionalSynthesisView *>();
        QVERIFY(view);
        QVERIFY(view->isHard());
        // The view exists at once, but its game is null until the streamed analysis has ended.
        QTRY_VERIFY_WITH_TIMEOUT(view->game(), 20000);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("devotional-session-level-5-420x860.png")));
        _app->router().pop();
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/devotional"));
        resizeSessionWindow(*_window, {1280, 800});
    }

    // A level that can't be read as a number falls back to 1 instead of failing the route. No step
    // is named either, so the controller picks the start itself.
    void aLevelThatIsNoNumberWalksLevelOne()
    {
        _app->router().push(QStringLiteral("/devotional/session?level=abc"));
        QTRY_VERIFY(shownWidgetOf<DevotionalSessionScreen>(*_window));
        DevotionalSessionScreen *screen = shownWidgetOf<DevotionalSessionScreen>(*_window);
        QCOMPARE(screen->controller().level(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->controller().loading(), 20000);
        // Everything done today: the session starts again at the first step.
        QCOMPARE(screen->controller().index(), 0);
        // With one step, index 0 says little by itself. A current step shows that the session did
        // not go straight to the finish card.
        QVERIFY(screen->controller().currentStep());

        // A change of the reading translation rebuilds the card in the WEB on the same step.
        TranslationStore &translations = _window->services()->translationStore();
        // The change goes through the app's own store, and nothing here calls the controller, so
        // this also covers the wiring from the store to the session.
        runToEnd(translations.setTranslationId(QStringLiteral("web")));
        QTRY_COMPARE(screen->controller().loadedTranslationId(), QStringLiteral("web"));
        // The view is looked up afresh on every poll, since the rebuild can replace the card and a
        // pointer kept from before could dangle. The null check comes first because there may be
        // no view for a moment.
        QTRY_VERIFY_WITH_TIMEOUT(screen->body()->findChild<DevotionalPassageView *>() &&
                                     screen->body()->findChild<DevotionalPassageView *>()->translationId() ==
                                         QLatin1String("web") &&
                                     screen->body()->findChild<DevotionalPassageView *>()->state() ==
                                         QLatin1String("passage"),
                                 20000);
        QCOMPARE(screen->controller().index(), 0);
        QCOMPARE(screen->controller().items().size(), 1);
        // Puts the shared window back on the translation that the other tests expect.
        runToEnd(translations.setTranslationId(QStringLiteral("kjv")));
        _app->router().pop();
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/devotional"));
    }

private:
    // Members are destroyed in reverse order, so the directory outlives the backend and the window
    // declared after it.
    QTemporaryDir _data;
    std::unique_ptr<BootedBackend> _backend;
    std::unique_ptr<MainWindow> _window;
    // Set by the boot and not deleted here; the tests use it to reach the router.
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(DevotionalSessionBootTest)

#include "devotional_session_boot_test.moc"
