// The devotional session's flow without widgets, on 15 June 2026: where it
// starts, banking with the flourish and the chime, exercises finished in the
// card, the reading plan in book-by-book mode, a double "Continue", a
// translation change, the finish, the warm-up and the telemetry.

#include "devotional_session_rig.h"
#include "devotional_views_fixture.h"
#include "services/devotional/progress/devotional_route_coords.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Builds step-1 to step-5 with the same ids and kinds for any translation, so a session can find
// its place again after a rebuild. Only the title carries the translation: the fourth step is
// "step-4 kjv" or "step-4 web", which shows which build is on screen.
QList<DevotionalStep> fiveSteps(const QString &translation)
{
    QList<DevotionalStep> steps;
    const QList<DevotionalStepKind> kinds{DevotionalStepKind::scripture, DevotionalStepKind::catechism,
                                          DevotionalStepKind::wordStudy, DevotionalStepKind::reflect,
                                          DevotionalStepKind::practice};
    for (int i = 0; i < kinds.size(); ++i) {
        DevotionalStep step = handStep(QStringLiteral("step-%1").arg(i + 1), kinds[i]);
        step.title += u' ' + translation;
        steps << step;
    }
    return steps;
}

} // namespace

// Each test, and each data row, makes its own rig, so no progress carries over. The controller
// works through coroutines: results are polled with QTRY, and a check that something did not
// happen first lets the event loop run.
class DevotionalSessionControllerTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the steps done earlier today, the step named by the route and the index where
    // the session must start. The order of s1, s2 and s3 is that of the level 4 plan, so with s1
    // and s2 done the first open step is index 2.
    void startsAtTheNamedOrFirstOpenStep_data()
    {
        QTest::addColumn<QStringList>("done");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("index");
        const QString s1 = QStringLiteral("practice-catechism~L4");
        const QString s2 = QStringLiteral("practice-scripture~L4");
        const QString s3 = QStringLiteral("practice-vocab~L4");
        QTest::newRow("nothing done") << QStringList{} << QString() << 0;
        QTest::newRow("steps 1 and 2 done") << QStringList{s1, s2} << QString() << 2;
        QTest::newRow("all done starts again") << QStringList{s1, s2, s3} << QString() << 0;
        QTest::newRow("named step") << QStringList{} << s2 << 1;
        // An unknown name starts at the first step, not at the first open one: step 1 is done
        // here, so the first open step would have been index 1.
        QTest::newRow("unknown step") << QStringList{s1} << QStringLiteral("nope~L4") << 0;
    }
    void startsAtTheNamedOrFirstOpenStep()
    {
        QFETCH(QStringList, done);
        QFETCH(QString, step);
        QFETCH(int, index);
        DevotionalSessionRig rig;
        rig.steps[QStringLiteral("kjv")] = builtSteps(4);
        // The indexes in the table hold for a plan of three steps, so this fails early if the
        // built plan changes.
        QCOMPARE(rig.steps[QStringLiteral("kjv")].size(), 3);
        rig.markDone(done);
        // Rows that name no step pass nullopt, which is what makes the controller look for the
        // first open step.
        rig.open(step.isEmpty() ? std::nullopt : std::optional<QString>(step), 4);
        QTRY_VERIFY(!rig.controller->loading());
        QCOMPARE(rig.controller->index(), index);
        QVERIFY(!rig.controller->atFinish());
        // The start is reported before any step is reported as viewed.
        QCOMPARE(rig.telemetry.events.first(), QStringLiteral("started:4"));
    }

    // The rig has no steps for any translation here, so the build succeeds with no items. That
    // counts as a completed session, unlike a failed build, and is recorded once.
    void anEmptyPlanShowsTheFinishAtOnce()
    {
        DevotionalSessionRig rig;
        rig.open(std::nullopt, 1);
        QTRY_VERIFY(rig.controller->atFinish());
        QVERIFY(rig.controller->completionRecorded());
        QCOMPARE(rig.telemetry.count(QStringLiteral("completed")), 1);
        // The chime after the frame; no celebration on an unbanked day.
        QTRY_COMPARE(rig.chimes, 1);
        QCOMPARE(rig.celebrations, 0);
    }

    // A failed build must not pass for an empty plan: both have no items, but a failure shows no
    // finish and records no completion, so the user can still do the day after a retry.
    void aFailedBuildOffersARetry()
    {
        DevotionalSessionRig rig;
        rig.steps[QStringLiteral("kjv")] = builtSteps(5);
        rig.failBuild = true;
        rig.open(std::nullopt, 5);
        QTRY_VERIFY(rig.controller->failed());
        QVERIFY(!rig.controller->loading());
        QVERIFY(!rig.controller->atFinish());
        QVERIFY(!rig.controller->completionRecorded());
        rig.failBuild = false;
        rig.controller->retry();
        QTRY_VERIFY(!rig.controller->loading());
        QVERIFY(!rig.controller->failed());
        QCOMPARE(rig.controller->items().size(), 3);
        // The rig counts a build before it can throw, so the failed one and the retry make two.
        QCOMPARE(rig.builds, 2);
    }

    // Two banked days before today make today's streak 3. The first "Continue" completes 1 of 3
    // steps and banks the day, which gives the flourish {1, 3, 3} and one chime.
    void theDaysFirstContinueShowsTheFlourishAndLaterOnesDoNot()
    {
        DevotionalSessionRig rig;
        rig.bankDaysBefore(2);
        rig.steps[QStringLiteral("kjv")] = builtSteps(5);
        rig.open(std::nullopt, 5);
        QTRY_VERIFY(!rig.controller->loading());

        rig.pressContinue();
        QCOMPARE(rig.chimes, 1);
        QCOMPARE(rig.controller->flourish(), (DevotionalFlourish{.done = 1, .streak = 3, .total = 3}));
        // The session has already moved to the next step beneath the flourish; dismissing it
        // uncovers that step and does not advance again.
        QCOMPARE(rig.controller->index(), 1);
        QVERIFY(!rig.controller->continueEnabled());
        // "Continue" under the flourish does nothing until it has counted up.
        rig.controller->dismissFlourish();
        QVERIFY(rig.controller->flourish());
        rig.controller->markFlourishCounted();
        QVERIFY(rig.controller->continueEnabled());
        rig.controller->dismissFlourish();
        QVERIFY(!rig.controller->flourish());
        QCOMPARE(rig.controller->currentStep()->kind, DevotionalStepKind::synthesis);

        // The day is banked by now, so this press goes straight on to index 2 and the chime count
        // stays at 1. Each step still reports its own completion.
        rig.pressContinue();
        QCOMPARE(rig.chimes, 1);
        QVERIFY(!rig.controller->flourish());
        QCOMPARE(rig.controller->index(), 2);
        QCOMPARE(rig.telemetry.count(QStringLiteral("stepCompleted:scripture")), 1);
        QCOMPARE(rig.telemetry.count(QStringLiteral("stepCompleted:synthesis")), 1);
    }

    // An exercise can end inside its card before the user presses "Continue". Its step is banked
    // at that moment, so leaving the screen loses nothing, while the flourish is held as pending
    // so that the result stays in view.
    void aFinishedExerciseBanksAtOnceAndItsFlourishWaitsForContinue()
    {
        DevotionalSessionRig rig;
        rig.steps[QStringLiteral("kjv")] = {handStep(QStringLiteral("topic-quiz"), DevotionalStepKind::topicQuiz),
                                            handStep(QStringLiteral("reflect"), DevotionalStepKind::reflect)};
        rig.open(std::nullopt, 1);
        QTRY_VERIFY(!rig.controller->loading());
        rig.controller->markExerciseDone(*rig.controller->currentStep());
        // The bank runs in a coroutine, so the stored step and the pending flourish are both
        // polled. Once they are there, no chime has sounded and the index is still 0.
        QTRY_VERIFY(rig.streak->isStepDone(QStringLiteral("topic-quiz")));
        QTRY_VERIFY(rig.controller->pendingFlourish());
        QVERIFY(!rig.controller->flourish());
        QCOMPARE(rig.chimes, 0);
        QCOMPARE(rig.controller->index(), 0);

        // "Continue" turns the pending flourish into the shown one, and the chime and the advance
        // come with it.
        rig.pressContinue();
        QVERIFY(rig.controller->flourish());
        QVERIFY(!rig.controller->pendingFlourish());
        QCOMPARE(rig.controller->flourish()->streak, 1);
        QCOMPARE(rig.chimes, 1);
        QCOMPARE(rig.controller->index(), 1);
        // The step was done already: no second completion.
        QCOMPARE(rig.telemetry.count(QStringLiteral("stepCompleted:topicQuiz")), 1);
    }

    // Marking the step done beforehand also banks the day. "Continue" therefore only advances: it
    // sends no completion, shows no flourish and plays no chime.
    void continueOnADoneStepSendsNoSecondCompletion()
    {
        DevotionalSessionRig rig;
        rig.steps[QStringLiteral("kjv")] = builtSteps(5);
        rig.markDone({QStringLiteral("scripture~L5")});
        rig.open(QStringLiteral("scripture~L5"), 5);
        QTRY_VERIFY(!rig.controller->loading());
        rig.pressContinue();
        QCOMPARE(rig.controller->index(), 1);
        QVERIFY(!rig.controller->flourish());
        QCOMPARE(rig.telemetry.count(QStringLiteral("stepCompleted:scripture")), 0);
        QCOMPARE(rig.chimes, 0);
    }

    // The same steps are walked in both reading modes, and only the canonical one may write to the
    // reading plan.
    void bookByBookMarksTheChapterOnEveryContinue_data()
    {
        QTest::addColumn<ScriptureReadingMode>("mode");
        QTest::addColumn<bool>("marked");
        QTest::newRow("book by book") << ScriptureReadingMode::canonical << true;
        QTest::newRow("curated") << ScriptureReadingMode::curated << false;
    }
    void bookByBookMarksTheChapterOnEveryContinue()
    {
        QFETCH(ScriptureReadingMode, mode);
        QFETCH(bool, marked);
        DevotionalSessionRig rig;
        runToEnd(rig.profile->update([mode](const DevotionalProfile &p) { return p.withReadingMode(mode); }));
        // The route has a verse range, yet the chapter must still be read from it: romans goes to
        // 8 when the chapter is marked and stays at the default 0 when it is not.
        const QString route = QStringLiteral("/bible?book=romans&chapter=8&verse=28-30");
        rig.steps[QStringLiteral("kjv")] = {handStep(QStringLiteral("scripture"), DevotionalStepKind::scripture, route),
                                            handStep(QStringLiteral("catechism"), DevotionalStepKind::catechism,
                                                     QStringLiteral("/bible?book=john&chapter=4"))};
        // Done on an earlier visit: "Continue" still marks the chapter.
        rig.markDone({QStringLiteral("scripture")});
        rig.open(QStringLiteral("scripture"), 1);
        QTRY_VERIFY(!rig.controller->loading());
        rig.pressContinue();
        QCOMPARE(rig.plan->completedChapters().value(QStringLiteral("romans"), 0), marked ? 8 : 0);
        // Only scripture steps mark chapters.
        rig.pressContinue();
        QCOMPARE(rig.plan->completedChapters().value(QStringLiteral("john"), 0), 0);
    }

    // The banking flag goes up inside the first call, before control returns to the caller. It
    // blocks a second "Continue" and also openRead(), so two quick clicks cannot complete a step
    // that the user has not seen.
    void aDoubleContinueAdvancesOnce()
    {
        DevotionalSessionRig rig;
        rig.steps[QStringLiteral("kjv")] = builtSteps(4);
        rig.open(std::nullopt, 4);
        QTRY_VERIFY(!rig.controller->loading());
        // The second press comes in the same turn, whether or not the bank has landed by then.
        rig.controller->continueRead();
        QVERIFY(rig.controller->banking());
        QVERIFY(!rig.controller->continueEnabled());
        rig.controller->continueRead();
        rig.controller->openRead();
        QTRY_VERIFY(!rig.controller->banking());
        // Index 1 and not 2, no route opened and the second step still undone: each of the extra
        // calls would have changed one of these.
        QCOMPARE(rig.controller->index(), 1);
        QVERIFY(rig.opened.isEmpty());
        QVERIFY(!rig.streak->isStepDone(QStringLiteral("practice-scripture~L4")));
    }

    // The step is banked before the route opens, since the user may not come back to the session
    // from there. Once the route has been seen, the stored step can therefore be checked without
    // another wait.
    void openInAppBanksThenOpensTheRoute()
    {
        DevotionalSessionRig rig;
        rig.steps[QStringLiteral("kjv")] = {
            handStep(QStringLiteral("reflect"), DevotionalStepKind::reflect, QStringLiteral("/journal"))};
        rig.open(std::nullopt, 1);
        QTRY_VERIFY(!rig.controller->loading());
        rig.controller->openRead();
        QTRY_COMPARE(rig.opened, QStringList{QStringLiteral("/journal")});
        QVERIFY(rig.streak->isStepDone(QStringLiteral("reflect")));
        // Its flourish waits for "Continue"; the card stays.
        QVERIFY(rig.controller->pendingFlourish());
        QCOMPARE(rig.controller->index(), 0);
    }

    // Steps 1 to 3 are done, so the session starts at index 3, the reflect step. With five steps
    // in the new translation it stays there and is reported as resumed. With two steps, index 3 is
    // cut to the last one, index 1, and the catechism is reported as viewed because it is a
    // different step.
    void aTranslationChangeRebuildsOnTheSameStep_data()
    {
        QTest::addColumn<int>("webCount");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("event");
        QTest::newRow("same steps") << 5 << 3 << "resumed:reflect";
        QTest::newRow("fewer steps") << 2 << 1 << "viewed:catechism";
    }
    void aTranslationChangeRebuildsOnTheSameStep()
    {
        QFETCH(int, webCount);
        QFETCH(int, index);
        QFETCH(QString, event);
        DevotionalSessionRig rig;
        rig.steps[QStringLiteral("kjv")] = fiveSteps(QStringLiteral("kjv"));
        rig.steps[QStringLiteral("web")] = fiveSteps(QStringLiteral("web")).mid(0, webCount);
        rig.markDone({QStringLiteral("step-1"), QStringLiteral("step-2"), QStringLiteral("step-3")});
        rig.open(std::nullopt, 1);
        QTRY_VERIFY(!rig.controller->loading());
        QCOMPARE(rig.controller->index(), 3);
        // The controller asks for the translation through a callback, so the new value has to be
        // in place before followTranslation() is called.
        rig.translation = QStringLiteral("web");
        rig.controller->followTranslation();
        // The loaded id changes at once, before the new steps are there. That is also why a second
        // call with the same translation has nothing to do.
        QCOMPARE(rig.controller->loadedTranslationId(), QStringLiteral("web"));
        QTRY_COMPARE(rig.builds, 2);
        QTRY_COMPARE(rig.controller->items().size(), webCount);
        QCOMPARE(rig.controller->index(), index);
        QVERIFY(rig.controller->currentStep()->title.endsWith(QStringLiteral(" web")));
        QCOMPARE(rig.telemetry.events.last(), event);
        // The same translation again builds nothing.
        rig.controller->followTranslation();
        // Gives a wrongly started build the chance to run; without it the count would be compared
        // too early to catch one.
        QCoreApplication::processEvents();
        QCOMPARE(rig.builds, 2);
    }

    // The rebuild replaces the items while the flourish covers them. The flourish must stay, and
    // the index must remain 1, where "Continue" had already moved it.
    void aFlourishOnScreenSurvivesATranslationChange()
    {
        DevotionalSessionRig rig;
        rig.steps[QStringLiteral("kjv")] = fiveSteps(QStringLiteral("kjv"));
        rig.steps[QStringLiteral("web")] = fiveSteps(QStringLiteral("web"));
        rig.open(std::nullopt, 1);
        QTRY_VERIFY(!rig.controller->loading());
        rig.pressContinue();
        QVERIFY(rig.controller->flourish());
        rig.translation = QStringLiteral("web");
        rig.controller->followTranslation();
        QTRY_VERIFY(rig.controller->items().first().step.title.endsWith(QStringLiteral(" web")));
        QVERIFY(rig.controller->flourish());
        QCOMPARE(rig.controller->index(), 1);
    }

    // Both rows celebrate, but only the streak of 3 is reported as a review moment; a streak of 1
    // is not.
    void theFinishRecordsOnceAndCelebratesABankedDay_data()
    {
        QTest::addColumn<int>("daysBefore");
        QTest::addColumn<bool>("delight");
        QTest::newRow("streak of 1") << 0 << false;
        QTest::newRow("streak of 3") << 2 << true;
    }
    void theFinishRecordsOnceAndCelebratesABankedDay()
    {
        QFETCH(int, daysBefore);
        QFETCH(bool, delight);
        DevotionalSessionRig rig;
        rig.bankDaysBefore(daysBefore);
        rig.steps[QStringLiteral("kjv")] = builtSteps(1);
        rig.open(std::nullopt, 1);
        QTRY_VERIFY(!rig.controller->loading());
        rig.pressContinue();
        // The order matters: dismissFlourish() is ignored until the flourish has been marked as
        // counted.
        rig.controller->markFlourishCounted();
        rig.controller->dismissFlourish();
        QVERIFY(rig.controller->atFinish());
        QTRY_COMPARE(rig.celebrations, 1);
        // One chime came with the flourish and the second comes with the finish. Both this and the
        // celebration are polled because they follow after the finish is shown.
        QTRY_COMPARE(rig.chimes, 2);
        QCOMPARE(rig.delights.contains(AppReviewTrigger::devotionalDayBanked), delight);
        // Changes after the finish record nothing again.
        rig.controller->continueRead();
        rig.controller->followTranslation();
        QCoreApplication::processEvents();
        QCOMPARE(rig.telemetry.count(QStringLiteral("completed")), 1);
        QCOMPARE(rig.celebrations, 1);
    }

    // The synthesis is warmed from the step just before it. At index 0 it is still two steps away
    // and nothing is warmed; at index 1, with the flourish gone, it is next and the warm-up runs
    // once.
    void theSynthesisIsWarmedOnceBeforeItIsReached()
    {
        DevotionalSessionRig rig;
        rig.withWarmUp = true;
        rig.steps[QStringLiteral("kjv")] = {
            handStep(QStringLiteral("a"), DevotionalStepKind::reflect),
            handStep(QStringLiteral("b"), DevotionalStepKind::reflect),
            handStep(QStringLiteral("synthesis"), DevotionalStepKind::synthesis,
                     QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16&level=5&hard=1")),
            handStep(QStringLiteral("no-verse"), DevotionalStepKind::synthesis,
                     QStringLiteral("/devotional/synthesis?book=john&chapter=3&level=5"))};
        rig.open(std::nullopt, 5);
        QTRY_VERIFY(!rig.controller->loading());
        QCoreApplication::processEvents();
        QVERIFY(rig.warmed.isEmpty());
        rig.pressContinue();
        rig.controller->markFlourishCounted();
        rig.controller->dismissFlourish();
        QTRY_COMPARE(rig.warmed.size(), 1);
        // The target comes from the route, where hard=1 gives true and verse=16 gives 16, together
        // with the session's current translation.
        QCOMPARE(rig.warmed.first(), (DevotionalSynthesisTarget{QStringLiteral("john"), 3, true, QStringLiteral("kjv"), 16}));
        rig.pressContinue();
        QCOMPARE(rig.controller->currentStep()->id, QStringLiteral("synthesis"));
        rig.pressContinue();
        QCoreApplication::processEvents();
        // Not again when it shows, and never without a verse.
        QCOMPARE(rig.warmed.size(), 1);
    }

    // The whole list is compared because the order is what counts. Index 1 is current as soon as
    // "Continue" is pressed, but the synthesis is reported as viewed only once the flourish is
    // dismissed. From one step straight to the next there is no "left"; the finish does bring one.
    void telemetryFollowsTheStepOnShow()
    {
        DevotionalSessionRig rig;
        rig.steps[QStringLiteral("kjv")] = builtSteps(5);
        rig.open(std::nullopt, 5);
        QTRY_VERIFY(!rig.controller->loading());
        rig.pressContinue();
        rig.controller->markFlourishCounted();
        rig.controller->dismissFlourish();
        rig.pressContinue();
        rig.pressContinue();
        QVERIFY(rig.controller->atFinish());
        // "ended" is sent when the controller is destroyed, so it has to go before the comparison.
        // The recorder belongs to the rig and outlives it.
        rig.controller.reset();
        QCOMPARE(rig.telemetry.events,
                 (QStringList{"started:5", "viewed:scripture", "stepCompleted:scripture", "left", "left",
                              "viewed:synthesis", "stepCompleted:synthesis", "viewed:reflect",
                              "stepCompleted:reflect", "left", "completed", "ended"}));
    }

    // A missing or non-numeric part gives no result, not a default. The verse has to be a single
    // number: "16" is accepted, while "16-20" gives no verse coordinates.
    void routesGiveTheirCoordinates()
    {
        QCOMPARE(devotionalBookChapterOf(QStringLiteral("/bible?book=john&chapter=3")),
                 (DevotionalBookChapter{QStringLiteral("john"), 3}));
        QVERIFY(!devotionalBookChapterOf(QStringLiteral("/bible?book=john")));
        QVERIFY(!devotionalBookChapterOf(QStringLiteral("/bible?book=john&chapter=x")));
        QVERIFY(!devotionalBookChapterOf(QStringLiteral("/bible?chapter=3")));
        QVERIFY(!devotionalBookChapterOf(QStringLiteral("/bible")));
        QCOMPARE(devotionalVerseCoordsOf(QStringLiteral("/bible?book=john&chapter=3&verse=16")),
                 (DevotionalVerseCoords{QStringLiteral("john"), 3, 16}));
        QVERIFY(!devotionalVerseCoordsOf(QStringLiteral("/bible?book=john&chapter=3&verse=16-20")));
    }
};

LECTORIO_TEST(DevotionalSessionControllerTest)

#include "devotional_session_controller_test.moc"
