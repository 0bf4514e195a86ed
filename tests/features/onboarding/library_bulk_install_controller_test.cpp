/*
 * Drives the bulk install controller through its states with scripted coroutines in place of real
 * downloads. A test starts a run, which parks on a signal, then reports progress or fires the
 * signal by hand and reads the controller's state between the steps. This makes it possible to
 * look at a run in flight, to try a second start during it, and to let a run end after the
 * controller was reset.
 */
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"
#include "utils/state_error.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A kit the test steps through: it reports what the test says and ends when told.
struct ScriptedKit {
    // The run waits on this signal. A fire is not remembered, so it has to come after the run has
    // started.
    lectorio::detail::Signal finish;
    // The controller's own callback, kept so that a test can report at a moment of its choosing,
    // even after a reset.
    KitProgress progress;
    QString tier;
    int runs = 0;
    bool throws = false;
    // Set once the run is past its wait, so a test can tell that a dropped run really came to its
    // end.
    bool resumed = false;
    KitOutcome outcome{6, 0};
};

// The body runs at once up to the co_await, so the run count, tier and callback are already there
// when startStarterKit returns. The kit is held by plain pointer and must outlive the run.
QCoro::Task<KitOutcome> scriptedKitRun(ScriptedKit *kit, LibraryKitTier tier, KitProgress progress)
{
    ++kit->runs;
    kit->tier = tier.id;
    kit->progress = std::move(progress);
    co_await qCoro(&kit->finish, &lectorio::detail::Signal::fired);
    kit->resumed = true;
    if (kit->throws)
        throw StateError("catalogue unreachable");
    co_return kit->outcome;
}

// Both outcomes wait on the same signal; the flag settles at the call how the run will end.
QCoro::Task<bool> scriptedSamples(lectorio::detail::Signal *finish, bool fails)
{
    co_await qCoro(finish, &lectorio::detail::Signal::fired);
    if (fails)
        throw StateError("Sample pack unavailable");
    co_return true;
}

} // namespace

class LibraryBulkInstallControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theStarterKitRunsOnceAndKeepsItsFailures()
    {
        ScriptedKit kit;
        kit.outcome = {6, 2};
        LibraryBulkInstallController controller(
            [&kit](LibraryKitTier tier, KitProgress progress) { return scriptedKitRun(&kit, tier, std::move(progress)); });
        QSignalSpy changes(&controller, &LibraryBulkInstallController::changed);
        controller.startStarterKit(LibraryKitTier::byId("standard"));
        QCOMPARE(controller.starterKitState(), BulkInstallState::downloading);
        // A run that has not reported yet has no progress value, which differs from a progress of
        // 0.
        QVERIFY(!controller.starterKitProgress());
        QCOMPARE(kit.tier, QStringLiteral("standard"));
        // A start during a run is ignored: the count stays at 1.
        controller.startStarterKit(LibraryKitTier::byId("starter"));
        QCOMPARE(kit.runs, 1);

        kit.progress(0.4);
        QCOMPARE(controller.starterKitProgress(), std::optional<double>(0.4));
        kit.finish.fire();
        QTRY_COMPARE(controller.starterKitState(), BulkInstallState::done);
        QCOMPARE(controller.starterKitProgress(), std::optional<double>(1.0));
        QCOMPARE(controller.starterKitTasks(), 6);
        QCOMPARE(controller.starterKitFailures(), 2);
        // One change for the start, one for the report of 0.4 and one for the end. The refused
        // second start adds none.
        QCOMPARE(changes.size(), 3);
        // Done is final, even when two of the six tasks failed; a failed run, by contrast, may be
        // started again.
        controller.startStarterKit(LibraryKitTier::byId("starter"));
        QCOMPARE(kit.runs, 1);
    }

    void aThrowingKitFailsAndMayStartAgain()
    {
        ScriptedKit kit;
        kit.throws = true;
        LibraryBulkInstallController controller(
            [&kit](LibraryKitTier tier, KitProgress progress) { return scriptedKitRun(&kit, tier, std::move(progress)); });
        controller.startStarterKit(LibraryKitTier::byId("starter"));
        kit.finish.fire();
        QTRY_COMPARE(controller.starterKitState(), BulkInstallState::failed);
        // A failed run also ends with full progress, and the next start clears it.
        QCOMPARE(controller.starterKitProgress(), std::optional<double>(1.0));
        kit.throws = false;
        controller.startStarterKit(LibraryKitTier::byId("starter"));
        QCOMPARE(kit.runs, 2);
        QVERIFY(!controller.starterKitProgress());
        kit.finish.fire();
        QTRY_COMPARE(controller.starterKitState(), BulkInstallState::done);
    }

    void samplesEndDoneOrFailed()
    {
        LibraryBulkInstallController controller;
        lectorio::detail::Signal finish;
        controller.startSamples([&finish] { return scriptedSamples(&finish, true); });
        QCOMPARE(controller.samplesState(), BulkInstallState::downloading);
        // This one would succeed if it were taken, so ending in failed shows that the first run
        // still counts.
        controller.startSamples([&finish] { return scriptedSamples(&finish, false); });
        finish.fire();
        QTRY_COMPARE(controller.samplesState(), BulkInstallState::failed);
        controller.startSamples([&finish] { return scriptedSamples(&finish, false); });
        // The signal is reused, but fired again only after the new run has begun to wait on it.
        finish.fire();
        QTRY_COMPARE(controller.samplesState(), BulkInstallState::done);
    }

    void resetDropsTheRunItOvertook()
    {
        ScriptedKit kit;
        LibraryBulkInstallController controller(
            [&kit](LibraryKitTier tier, KitProgress progress) { return scriptedKitRun(&kit, tier, std::move(progress)); });
        controller.startStarterKit(LibraryKitTier::byId("starter"));
        kit.progress(0.3);
        controller.reset();
        QCOMPARE(controller.starterKitState(), BulkInstallState::idle);
        QVERIFY(!controller.starterKitProgress());
        QCOMPARE(controller.stateOf(LibraryCategory::hymns), BulkInstallState::idle);
        QCOMPARE(controller.progressOf(LibraryCategory::hymns), 0.0);
        // The overtaken run still holds its callback and now reports and finishes late. Neither
        // may touch the state that reset() left.
        kit.progress(0.8);
        kit.finish.fire();
        // Waiting for the run to resume matters: the idle checks below would otherwise pass before
        // the late ending had a chance to disturb anything.
        QTRY_VERIFY(kit.resumed);
        QCOMPARE(controller.starterKitState(), BulkInstallState::idle);
        QVERIFY(!controller.starterKitProgress());
    }
};

LECTORIO_TEST(LibraryBulkInstallControllerTest)
#include "library_bulk_install_controller_test.moc"
