/*
 * Runs LibraryRecoveryService::restoreAll over scripted installers and checks the result and both
 * progress callbacks without waiting in real time. fakeItem wraps an installer coroutine, and
 * restoreWithLog runs the library and records what is reported. The fixture's clock drives
 * everything: the service waits through fakeSlice, which steps the clock, and each step wakes
 * installers sleeping in waitUntilFake. The fake timing must be in place before a restore starts
 * and must be taken out before the clock goes, so init and cleanup handle both.
 */
#include "services/library/library_recovery_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QTest>

#include <qcoro/qcorosignal.h>

#include <cmath>
#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Time that moves only when a restore waits out a slice, one second at a time.
class RestoreFakeClock final : public QObject {
    Q_OBJECT
public:
    qint64 now = 0;
    void advance(qint64 ms)
    {
        // The time moves before the signal goes out, so a waiter that wakes reads the new value.
        now += ms;
        Q_EMIT advanced();
    }
Q_SIGNALS:
    void advanced();
};

QCoro::Task<> waitUntilFake(RestoreFakeClock *clock, qint64 at)
{
    // Each step is one second, so a wait for 5000 ms from 0 checks again after every signal and
    // ends at the fifth. A time already reached returns without suspending.
    while (clock->now < at)
        co_await qCoro(clock, &RestoreFakeClock::advanced);
}

QCoro::Task<std::optional<bool>> fakeSlice(QCoro::Task<bool> outcome, std::chrono::milliseconds slice,
                                           RestoreFakeClock *clock)
{
    const SharedTask<bool> shared(std::move(outcome));
    // The outcome is checked before each step, so a settled one costs no further time. A slice
    // that is not a whole number of seconds is rounded up: 1500 ms moves the clock by 2000.
    for (qint64 passed = 0; passed < slice.count() && !shared.isSettled(); passed += 1000) {
        clock->advance(1000);
        co_await nextTurn();
    }
    // nullopt says only that the slice ran out, which keeps it apart from an outcome of false.
    if (!shared.isSettled())
        co_return std::nullopt;
    co_return co_await shared.get();
}

LibraryRecoveryService::Timing fakeTiming(RestoreFakeClock *clock)
{
    return {[clock] { return clock->now; },
            [clock](QCoro::Task<bool> outcome, std::chrono::milliseconds slice) {
                return fakeSlice(std::move(outcome), slice, clock);
            }};
}

// Reports (i / reports) every `every` ms after it starts, then completes.
QCoro::Task<> steadyInstall(RestoreFakeClock *clock, qint64 every, int reports, RestoreProgress onProgress,
                            std::shared_ptr<qint64> startedAt)
{
    const qint64 start = clock->now;
    *startedAt = start;
    for (int i = 1; i <= reports; ++i) {
        // Times count from the item's own start, so report 3 of 10 at 60000 ms comes 180000 ms in,
        // with 0.3.
        co_await waitUntilFake(clock, start + i * every);
        onProgress(double(i) / reports);
    }
}

// Reports 0.4 after 5 s, then nothing until it reports 0.9 and completes
// after `finishAfter` ms.
QCoro::Task<> stallingInstall(RestoreFakeClock *clock, qint64 finishAfter, RestoreProgress onProgress,
                              std::shared_ptr<qint64> lastReportAt, std::shared_ptr<bool> finished)
{
    const qint64 start = clock->now;
    co_await waitUntilFake(clock, start + 5000);
    *lastReportAt = clock->now;
    onProgress(0.4);
    co_await waitUntilFake(clock, start + finishAfter);
    onProgress(0.9);
    *finished = true;
}

QCoro::Task<> scriptedInstall(QList<double> reports, bool fails, RestoreProgress onProgress)
{
    // A task starts running as soon as it is called, so this turn puts the reports after the call
    // has returned.
    co_await nextTurn();
    for (const double fraction : reports)
        onProgress(fraction);
    if (fails)
        throw std::runtime_error("network down");
}

RestorableItem fakeItem(const QString &id, std::function<QCoro::Task<>(RestoreProgress)> install)
{
    return RestorableItem{QStringLiteral("hymn"), id, HymnalCatalogEntry{.id = id}, 0, std::move(install)};
}

struct RestoreLog {
    QList<double> items;
    QList<QPair<int, int>> overall;
};

RestoreResult restoreWithLog(const RestorableLibrary &library, RestoreLog &log)
{
    return runWithin(LibraryRecoveryService::instance().restoreAll(
                         library, [&log](double fraction) { log.items.push_back(fraction); },
                         [&log](int done, int total) {
                             log.overall.push_back({done, total});
                         }),
                     20s);
}

} // namespace

class LibraryRestoreTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { LibraryRecoveryService::instance().setTimingForTesting(fakeTiming(&_clock)); }
    void cleanup()
    {
        // The service is a singleton and the timing holds a pointer to this fixture's clock.
        LibraryRecoveryService::instance().setTimingForTesting(std::nullopt);
        _clock.now = 0;
    }

    void stalledItemIsGivenUpAndTheNextSteadyOneRestored()
    {
        auto lastReportAt = std::make_shared<qint64>(-1);
        auto finished = std::make_shared<bool>(false);
        auto secondStartedAt = std::make_shared<qint64>(-1);
        RestorableLibrary library;
        library.items.push_back(fakeItem("stalling", [this, lastReportAt, finished](RestoreProgress onProgress) {
            return stallingInstall(&_clock, 300'000, std::move(onProgress), lastReportAt, finished);
        }));
        // Every minute for ten minutes: never quiet for 180 s.
        library.items.push_back(fakeItem("steady", [this, secondStartedAt](RestoreProgress onProgress) {
            return steadyInstall(&_clock, 60'000, 10, std::move(onProgress), secondStartedAt);
        }));

        RestoreLog log;
        QCOMPARE(restoreWithLog(library, log), (RestoreResult{1, 1}));

        const qint64 quietFor = *secondStartedAt - *lastReportAt;
        QVERIFY2(quietFor >= 180'000 && quietFor <= 190'000, qPrintable(QString::number(quietFor)));
        // The abandoned installer ran on and finished while the next item
        // installed; its late 0.9 reached nobody.
        QVERIFY(*finished);
        // Each item opens with 0.0. The loop divides as steadyInstall does, so the doubles are
        // identical and an exact comparison holds.
        QList<double> expected{0.0, 0.4, 0.0};
        for (int i = 1; i <= 10; ++i)
            expected.push_back(i / 10.0);
        QCOMPARE(log.items, expected);
        QCOMPARE(log.overall, (QList<QPair<int, int>>{{1, 2}, {2, 2}}));
    }

    void progressIsClampedAndOverallFollowsEveryItem()
    {
        RestorableLibrary library;
        library.items.push_back(fakeItem("wild", [](RestoreProgress onProgress) {
            return scriptedInstall({-0.5, 0.25, 1.7, std::nan("")}, false, std::move(onProgress));
        }));
        library.items.push_back(fakeItem(
            "failing", [](RestoreProgress onProgress) { return scriptedInstall({0.5}, true, std::move(onProgress)); }));
        // Having no co_await, this lambda is no coroutine: it throws from the call itself, before
        // there is a task.
        library.items.push_back(fakeItem("refused", [](RestoreProgress) -> QCoro::Task<> {
            throw std::runtime_error("refused before it started");
        }));
        library.items.push_back(fakeItem(
            "quiet", [](RestoreProgress onProgress) { return scriptedInstall({}, false, std::move(onProgress)); }));

        RestoreLog log;
        QCOMPARE(restoreWithLog(library, log), (RestoreResult{2, 2}));
        // The first five belong to the wild item: its opening 0.0, then -0.5 raised to 0.0, 0.25,
        // 1.7 cut to 1.0 and NaN turned into 0.0. The quiet item gives only its opening 0.0;
        // completion adds no 1.0.
        QCOMPARE(log.items, (QList<double>{0.0, 0.0, 0.25, 1.0, 0.0, 0.0, 0.5, 0.0, 0.0}));
        QCOMPARE(log.overall, (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    }

    void emptyLibraryReportsNothing()
    {
        RestoreLog log;
        QCOMPARE(restoreWithLog(RestorableLibrary{}, log), (RestoreResult{0, 0}));
        QVERIFY(log.items.isEmpty());
        QVERIFY(log.overall.isEmpty());
        QCOMPARE(_clock.now, 0);
    }

private:
    RestoreFakeClock _clock;
};

LECTORIO_TEST(LibraryRestoreTest)
#include "library_restore_test.moc"
