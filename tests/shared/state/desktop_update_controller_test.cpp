/*
 * Exercises the schedule rules and DesktopUpdateController without real time, network or
 * installer. Each controller test builds an Updater, scripts the fake backend's next answer, and
 * then moves manual timers that also feed the controller's clock, so timers and schedule always
 * agree on the time. Checks come from the launch delay, the six-hour period, a resume or a
 * reconnection; a build that is found is staged in silent mode and merely offered in manual mode.
 * The hold flags suspend a backend step until its release fires, which makes the states in between
 * observable.
 */
#include "services/desktop_update/desktop_update_schedule.h"
#include "shared/state/desktop_update_controller.h"
#include "support/fake_desktop_update_backend.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

using UpdateProgressSteps = QList<std::pair<qint64, std::optional<qint64>>>;
// Registration lets QVariant carry the steps through the data table. The alias is needed because
// the comma inside std::pair would otherwise split the macro's argument.
Q_DECLARE_METATYPE(UpdateProgressSteps)

namespace {

// A fixed instant keeps results independent of the day the tests run; the controller's clock reads
// this plus the time the manual timers have advanced.
const QDateTime kStart = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);

// A controller over the fake backend whose timers and clock the test moves.
struct Updater {
    explicit Updater(DesktopUpdateApply mode = DesktopUpdateApply::silent) : backend(std::make_shared<FakeDesktopUpdateBackend>())
    {
        backend->mode = mode;
        // The clock and close-hook lambdas capture this, so an Updater has to stay where it was
        // constructed for as long as its controller lives.
        controller = std::make_unique<DesktopUpdateController>(DesktopUpdateControllerOptions{
            .backend = backend,
            .clock = [this] { return kStart.addMSecs(timers.nowMs()); },
            .timers = timers.factory(),
            .setCloseHook = [this](std::function<QCoro::Task<>()> action) { closeHook = std::move(action); },
        });
    }

    // Started, its first check (4 s later) run.
    void startAndLaunch()
    {
        runWithin(controller->start(), 5s);
        QVERIFY(controller->isStarted());
        timers.advance(4s);
    }

    void checkNow(DesktopUpdateTrigger trigger) { runWithin(controller->check(trigger), 5s); }

    // Declared before the controller so that it is destroyed after it: members go in reverse
    // order, and the controller's clock and timers refer to this object.
    ManualTimers timers;
    std::shared_ptr<FakeDesktopUpdateBackend> backend;
    // Holds whatever the controller last passed to setCloseHook; an empty function means that
    // closing the window would install nothing.
    std::function<QCoro::Task<>()> closeHook;
    std::unique_ptr<DesktopUpdateController> controller;
};

} // namespace

class DesktopUpdateControllerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scheduleRules_data()
    {
        QTest::addColumn<int>("trigger");
        // Both ages are seconds before kStart, and -1 leaves the time unset. An attempt without a
        // success therefore describes a failed check.
        QTest::addColumn<qint64>("sinceAttemptS");
        QTest::addColumn<qint64>("sinceSuccessS");
        QTest::addColumn<bool>("due");
        const auto row = [](const char *name, DesktopUpdateTrigger trigger, qint64 attempt, qint64 success, bool due) {
            QTest::newRow(name) << int(trigger) << attempt << success << due;
        };
        row("resume 10 min after a success", DesktopUpdateTrigger::resume, 600, 600, false);
        row("resume 31 min after a success", DesktopUpdateTrigger::resume, 31 * 60, 31 * 60, true);
        row("reconnect 29 min after a success", DesktopUpdateTrigger::reconnect, 29 * 60, 29 * 60, false);
        // The limit is inclusive: at 1800 s the check is due, while the 1740 s of the row above
        // are too few.
        row("reconnect exactly 30 min after", DesktopUpdateTrigger::reconnect, 30 * 60, 30 * 60, true);
        // The 30 minutes after a success bind resume and reconnect but not periodic or launch, so
        // 600 s are enough here.
        row("periodic 10 min after a success", DesktopUpdateTrigger::periodic, 600, 600, true);
        row("launch right after a success", DesktopUpdateTrigger::launch, 61, 61, true);
        // One minute between attempts holds for every trigger tried here: 59 s block periodic and
        // launch, while the launch row above passes with 61 s.
        row("periodic 59 s after an attempt", DesktopUpdateTrigger::periodic, 59, -1, false);
        row("launch 59 s after an attempt", DesktopUpdateTrigger::launch, 59, -1, false);
        // A failed attempt starts just the one-minute limit, not the 30 minutes, so a resume after
        // 120 s is due.
        row("resume 2 min after a failed attempt", DesktopUpdateTrigger::resume, 120, -1, true);
        row("resume, nothing yet", DesktopUpdateTrigger::resume, -1, -1, true);
    }

    void scheduleRules()
    {
        QFETCH(int, trigger);
        QFETCH(qint64, sinceAttemptS);
        QFETCH(qint64, sinceSuccessS);
        DesktopUpdateSchedule schedule;
        if (sinceAttemptS >= 0)
            schedule.lastAttempt = kStart.addSecs(-sinceAttemptS);
        if (sinceSuccessS >= 0)
            schedule.lastSuccess = kStart.addSecs(-sinceSuccessS);
        QTEST(schedule.isDue(kStart, DesktopUpdateTrigger(trigger)), "due");
    }

    void startChecksAfterDelayThenPeriodically()
    {
        Updater updater;
        runWithin(updater.controller->start(), 5s);
        // Leftovers are cleaned up once during start(), before the first check has run.
        QCOMPARE(updater.backend->cleanups, 1);
        QCOMPARE(updater.backend->checks, 0);
        // Stops one millisecond short of the 4 s launch delay, so the next step pins the exact
        // moment.
        updater.timers.advance(3999ms);
        QCOMPARE(updater.backend->checks, 0);
        updater.timers.advance(1ms);
        QCOMPARE(updater.backend->checks, 1);
        // A resume 10 minutes after the success does nothing, 31 minutes after it checks.
        updater.timers.advance(10min);
        updater.controller->onResumed();
        QCOMPARE(updater.backend->checks, 1);
        updater.timers.advance(21min);
        updater.controller->onResumed();
        QCOMPARE(updater.backend->checks, 2);
        // Within a minute of that attempt nothing runs, not even the launch trigger.
        updater.timers.advance(30s);
        updater.checkNow(DesktopUpdateTrigger::launch);
        QCOMPARE(updater.backend->checks, 2);
        // The periodic check runs every 6 h, whatever came before.
        updater.timers.advance(6h - 31min - 30s - 4s);
        // All advances so far add up to exactly 6 h since start(): 4 s, 10 min, 21 min, 30 s and
        // the remainder. The period thus counts from start(); counted from the first check it
        // would end 4 s later.
        QCOMPARE(updater.backend->checks, 3);
        updater.timers.advance(6h);
        QCOMPARE(updater.backend->checks, 4);
        // A second start changes nothing.
        runWithin(updater.controller->start(), 5s);
        QCOMPARE(updater.backend->cleanups, 1);
        QCOMPARE(updater.backend->modeQueries, 1);
    }

    void reconnectionChecksOnce()
    {
        Updater updater;
        updater.startAndLaunch();
        QCOMPARE(updater.backend->checks, 1);
        // 31 min clear the limit after a success, which leaves the change from offline to online
        // as the sole thing that decides below.
        updater.timers.advance(31min);
        // Staying online is no reconnection.
        updater.backend->setOnline(true);
        QCOMPARE(updater.backend->checks, 1);
        updater.backend->setOnline(false);
        QCOMPARE(updater.backend->checks, 1);
        updater.backend->setOnline(true);
        QCOMPARE(updater.backend->checks, 2);
        updater.backend->setOnline(true);
        QCOMPARE(updater.backend->checks, 2);
        // Offline and back within a minute of that attempt: no check.
        updater.timers.advance(10s);
        updater.backend->setOnline(false);
        updater.backend->setOnline(true);
        QCOMPARE(updater.backend->checks, 2);
    }

    void unconfiguredStartDoesNothing()
    {
        Updater updater;
        updater.backend->configured = false;
        runWithin(updater.controller->start(), 5s);
        QVERIFY(!updater.controller->isStarted());
        // Seven hours pass both the launch delay and the first period, so a timer armed by this
        // start() would have shown up as a check.
        updater.timers.advance(7h);
        updater.controller->onResumed();
        updater.backend->setOnline(false);
        updater.backend->setOnline(true);
        // The configured flag is consulted before anything else: the backend is asked neither for
        // its mode nor for a cleanup.
        QCOMPARE(updater.backend->modeQueries, 0);
        QCOMPARE(updater.backend->cleanups, 0);
        QCOMPARE(updater.backend->checks, 0);
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::idle);
    }

    void triggersBeforeTheModeIsKnownAreDropped()
    {
        Updater updater(DesktopUpdateApply::silent);
        updater.backend->holdMode = true;
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(103);
        // The task is kept rather than awaited, since start() is suspended in the mode query until
        // modeRelease fires; it is run to its end further down.
        auto starting = updater.controller->start();
        QVERIFY(!updater.controller->isStarted());
        // A resume and a reconnection meanwhile check nothing, and so stage nothing in the wrong mode.
        updater.controller->onResumed();
        updater.backend->setOnline(false);
        updater.backend->setOnline(true);
        QCOMPARE(updater.backend->checks, 0);
        updater.backend->modeRelease.fire();
        runWithin(std::move(starting), 5s);
        QVERIFY(updater.controller->isStarted());
        QCOMPARE(updater.controller->applyMode(), DesktopUpdateApply::silent);
        updater.timers.advance(4s);
        // One entry shows that the dropped triggers were not queued up: the launch check alone
        // staged the build.
        QCOMPARE(updater.backend->stagedBuilds, QList<qint64>{103});
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::ready);
    }

    void failedOrEmptyChecksReturnToIdle()
    {
        Updater updater;
        QList<DesktopUpdatePhase> phases;
        // Records the phase as a listener sees it at each signal. Connecting before start() also
        // catches any signal start() itself would send.
        connect(updater.controller.get(), &DesktopUpdateController::changed, updater.controller.get(),
                [&] { phases.append(updater.controller->phase()); });
        updater.backend->nextCheck = FakeDesktopUpdateBackend::failedCheck();
        updater.startAndLaunch();
        // A failed check is announced twice, on entering checking and on returning to idle. No
        // idle comes first, so start() sends no signal of its own.
        QCOMPARE(phases, (QList<DesktopUpdatePhase>{DesktopUpdatePhase::checking, DesktopUpdatePhase::idle}));
        // A failed check is no success: a resume two minutes later checks again.
        QVERIFY(!updater.controller->schedule().lastSuccess);
        // Two minutes lie past the one-minute limit but well within 30 minutes, so the resume
        // below can check only because the failure left lastSuccess unset.
        updater.timers.advance(2min);
        updater.backend->nextCheck = FakeDesktopUpdateBackend::nothingNew();
        updater.controller->onResumed();
        QCOMPARE(updater.backend->checks, 2);
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::idle);
        // An answer without a new build still counts as a success and starts the 30-minute limit.
        QVERIFY(updater.controller->schedule().lastSuccess);
        QVERIFY(updater.backend->stagedBuilds.isEmpty());
    }

    void newerBuildsReplaceTheStagedOne()
    {
        Updater updater;
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(105, "1.5");
        updater.startAndLaunch();
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::ready);
        QCOMPARE(updater.controller->staged()->manifest.build, qint64(105));
        QVERIFY(updater.closeHook);

        // The same build again changes nothing.
        QSignalSpy changes(updater.controller.get(), &DesktopUpdateController::changed);
        updater.timers.advance(6h);
        QCOMPARE(updater.backend->checks, 2);
        // While a build is ready, a check that finds the same one sends no signal at all, not even
        // for a checking phase, so listeners don't flicker every six hours.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(updater.backend->stagedBuilds, QList<qint64>{105});

        // 106 downloads (the card hides meanwhile) and becomes the ready build.
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(106, "1.6");
        // Staging now waits for stageRelease, which keeps the controller in downloading long
        // enough to be looked at.
        updater.backend->holdStage = true;
        updater.timers.advance(6h);
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::downloading);
        updater.backend->stageRelease.fire();
        // The released task may need the event loop to finish, hence the wait rather than a direct
        // comparison.
        QTRY_COMPARE(updater.controller->phase(), DesktopUpdatePhase::ready);
        QCOMPARE(updater.controller->readyManifest()->build, qint64(106));
        QVERIFY(!updater.controller->isBusy());

        // 107 fails to stage: 106 stays on offer with the message.
        updater.backend->holdStage = false;
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(107, "1.7");
        updater.backend->stageFailure = QStringLiteral("The update download was incomplete.");
        updater.timers.advance(6h);
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::ready);
        QCOMPARE(updater.controller->readyManifest()->build, qint64(106));
        // The two manifests part here: manifest() follows the latest build found, 107, while
        // readyManifest() stays with the one that can be installed, 106.
        QCOMPARE(updater.controller->manifest()->build, qint64(107));
        QCOMPARE(updater.controller->errorMessage(), std::optional<QString>("The update download was incomplete."));
        // The backend notes a build when staging is tried, so 107 is listed despite its failure,
        // and 105 appears once although it was found twice.
        QCOMPARE(updater.backend->stagedBuilds, (QList<qint64>{105, 106, 107}));
    }

    void failingFirstStagingIsFailed()
    {
        Updater updater;
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(103);
        updater.backend->stageFailure = QStringLiteral("The update download failed verification.");
        updater.startAndLaunch();
        // With no earlier staged build to fall back on, a staging error ends in failed; in the
        // test above the same kind of error left the phase at ready.
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::failed);
        QVERIFY(!updater.controller->staged());
        QVERIFY(!updater.closeHook);
        // The next due check starts over from checking and stages again.
        updater.backend->stageFailure.reset();
        // 31 min exceed both limits, so the resume is due whether or not the earlier check counted
        // as a success.
        updater.timers.advance(31min);
        updater.controller->onResumed();
        // The same build is tried twice: a build that failed to stage is not remembered as staged.
        QCOMPARE(updater.backend->stagedBuilds, (QList<qint64>{103, 103}));
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::ready);
        QVERIFY(!updater.controller->errorMessage());
    }

    void progressInPercentOrMebibytes_data()
    {
        QTest::addColumn<UpdateProgressSteps>("steps");
        QTest::addColumn<QList<int>>("shown");
        const std::optional<qint64> total(1000);
        // Percentages are rounded down and repeats are not announced: of 1000 bytes, 1 and 9 both
        // give 0, 10 gives 1, 999 gives 99 and 1000 gives 100. Five steps thus show four values.
        QTest::newRow("with a total") << UpdateProgressSteps{{1, total}, {9, total}, {10, total}, {999, total}, {1000, total}}
                                      << QList<int>{0, 1, 99, 100};
        const qint64 mib = 1024 * 1024;
        // Without a total the number counts whole mebibytes, also rounded down: 10 bytes and one
        // byte short of a mebibyte give 0, a full one gives 1, and two and a half give 2.
        QTest::newRow("without") << UpdateProgressSteps{{10, {}}, {mib - 1, {}}, {mib, {}}, {5 * mib / 2, {}}}
                                 << QList<int>{0, 1, 2};
    }

    void progressInPercentOrMebibytes()
    {
        QFETCH(UpdateProgressSteps, steps);
        Updater updater;
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(103);
        updater.backend->progressSteps = steps;
        updater.backend->holdStage = true;
        QList<int> shown;
        runWithin(updater.controller->start(), 5s);
        // -1 stands for no progress yet, which sets it apart from a download that is at 0.
        QCOMPARE(updater.controller->progressPercent(), -1);
        connect(updater.controller.get(), &DesktopUpdateController::changed, updater.controller.get(), [&] {
            // Signals from other phases, or from a download that has not reported any bytes, are
            // left out, so the list holds progress values alone.
            if (updater.controller->phase() == DesktopUpdatePhase::downloading && updater.controller->progressPercent() >= 0)
                shown.append(updater.controller->progressPercent());
        });
        updater.timers.advance(4s);
        // Compared while staging is still held: the backend reports its steps before it waits, so
        // the list is complete by now.
        QTEST(shown, "shown");
        updater.backend->stageRelease.fire();
        QTRY_COMPARE(updater.controller->phase(), DesktopUpdatePhase::ready);
    }

    void manualModeOffersWithoutDownloading()
    {
        Updater updater(DesktopUpdateApply::manual);
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(103);
        updater.startAndLaunch();
        // In manual mode ready means that a newer build is known, not that one was downloaded.
        // Code that installs has to look at staged(), which is empty here.
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::ready);
        QCOMPARE(updater.controller->readyManifest()->build, qint64(103));
        QVERIFY(!updater.controller->staged());
        QVERIFY(updater.backend->stagedBuilds.isEmpty());
        QVERIFY(!updater.closeHook);
        // Nothing is staged, so "install" does nothing.
        runWithin(updater.controller->installNow(), 5s);
        QVERIFY(updater.backend->applied.isEmpty());

        // Dismissed, it stays so for the same build and comes back for a newer one.
        updater.controller->dismiss();
        updater.timers.advance(6h);
        QVERIFY(updater.controller->isDismissed());
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(104);
        updater.timers.advance(6h);
        QVERIFY(!updater.controller->isDismissed());
        QCOMPARE(updater.controller->readyManifest()->build, qint64(104));
    }

    void dismissedUntilANewerBuildIsStaged()
    {
        Updater updater;
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(105);
        updater.startAndLaunch();
        updater.controller->dismiss();
        updater.timers.advance(6h);
        updater.timers.advance(6h);
        // The launch check and two periodic ones make three, so the dismissal has outlasted two
        // checks that found 105 again.
        QCOMPARE(updater.backend->checks, 3);
        QVERIFY(updater.controller->isDismissed());
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(106);
        updater.timers.advance(6h);
        QVERIFY(!updater.controller->isDismissed());
    }

    void installNowAndOnQuit()
    {
        Updater updater;
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(105);
        updater.startAndLaunch();
        // The hand-off fails: the message shows and the program keeps running.
        updater.backend->applyError = QStringLiteral("Couldn't start the installer \u2014 try again later.");
        runWithin(updater.controller->installNow(), 5s);
        // Each entry pairs the build with whether the program is to start again afterwards: true
        // for installNow(), false for the close hook further down.
        QCOMPARE(updater.backend->applied, (QList<std::pair<qint64, bool>>{{105, true}}));
        QCOMPARE(updater.controller->errorMessage(), updater.backend->applyError);
        // Trying again clears it first.
        updater.backend->applyError.reset();
        runWithin(updater.controller->installNow(), 5s);
        QVERIFY(!updater.controller->errorMessage());

        // Closing the window installs without starting the program again.
        QVERIFY(updater.closeHook);
        runWithin(updater.closeHook(), 5s);
        QCOMPARE(updater.backend->applied.last(), (std::pair<qint64, bool>{105, false}));

        // Once disposed the hook is removed and nothing changes any more.
        updater.controller->dispose();
        // dispose() hands setCloseHook an empty function, which overwrites the one kept in the
        // Updater.
        QVERIFY(!updater.closeHook);
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(106);
        updater.timers.advance(7h);
        // Seven hours cover a full period, yet the count stays at the launch check: disposing
        // stops the periodic timer too.
        QCOMPARE(updater.backend->checks, 1);
    }

    void disposedWhileStagingChangesNothing()
    {
        Updater updater;
        updater.backend->nextCheck = FakeDesktopUpdateBackend::found(105);
        updater.backend->holdStage = true;
        updater.startAndLaunch();
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::downloading);
        updater.controller->dispose();
        updater.backend->stageRelease.fire();
        // The suspended staging still runs to its end after dispose(), so the controller has to
        // outlive it. Waiting for isBusy() to drop ensures that the late result has arrived before
        // the state is compared.
        QTRY_VERIFY(!updater.controller->isBusy());
        // The phase stays as dispose() found it; the finished download moves it neither to ready
        // nor to failed.
        QCOMPARE(updater.controller->phase(), DesktopUpdatePhase::downloading);
        QVERIFY(!updater.controller->staged());
        QVERIFY(!updater.closeHook);
    }
};

LECTORIO_TEST(DesktopUpdateControllerTest)
#include "desktop_update_controller_test.moc"
