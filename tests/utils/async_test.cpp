/*
 * Checks the coroutine, deferred-call and worker helpers on a running Qt event loop. Small tasks
 * end by timer or when a Gate is opened, and a test either runs them with runToEnd, which turns
 * the loop until the task is done, or detaches them and polls with the QTRY macros. Shared
 * pointers carry flags and counters out of tasks that may still be running after the awaited call
 * has returned. Queued work stays unrun until drainQueuedWork or a QTRY macro turns the loop.
 */
#include "support/gate.h"
#include "support/queued_work.h"
#include "support/test_registry.h"
#include "utils/async.h"
#include "utils/deferred_once.h"
#include "utils/worker_outcome.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorotimer.h>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QCoro::Task<int> valueAfter(std::chrono::milliseconds delay, int value, std::shared_ptr<int> finished)
{
    co_await sleepFor(delay);
    ++*finished;
    co_return value;
}

QCoro::Task<int> failAfter(std::chrono::milliseconds delay)
{
    co_await sleepFor(delay);
    throw std::runtime_error("boom");
}

// The co_return after the throw makes this function a coroutine, so the exception is kept in the
// returned task and surfaces when that is awaited, instead of leaving the call itself.
QCoro::Task<int> failAtOnce() { throw std::runtime_error("early"); co_return 0; }

QCoro::Task<int> failWhenOpened(Gate *gate, std::shared_ptr<bool> failed)
{
    co_await gate->passed();
    *failed = true;
    throw std::runtime_error("boom");
}

QCoro::Task<> endsLate(std::shared_ptr<bool> started, std::shared_ptr<bool> ended)
{
    *started = true;
    co_await sleepFor(150ms);
    *ended = true;
}

// Runs a task to completion on the event loop and returns its result.
template <typename T> T runToEnd(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    // The lambda captures nothing and takes everything as parameters, because parameters live in
    // the coroutine frame while captures would die with this temporary. The raw pointers stay
    // valid since the loop below does not end before done is set.
    startDetached([](QCoro::Task<T> t, std::optional<T> *r, std::exception_ptr *e, bool *d) -> QCoro::Task<> {
        try {
            r->emplace(co_await std::move(t));
        } catch (...) {
            *e = std::current_exception();
        }
        *d = true;
    }(std::move(task), &result, &error, &done));
    // WaitForMoreEvents sleeps until something arrives, so a task that nothing will resume blocks
    // here for good.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Rethrowing here moves the task's exception into the test's own call, where
    // QVERIFY_THROWS_EXCEPTION can catch it; past this point result holds a value.
    if (error)
        std::rethrow_exception(error);
    return *result;
}

// Holds state that a suspended coroutine wants to touch after it resumes.
class Holder : public QObject {
public:
    int touched = 0;
    // Static, with the object passed as a QPointer: the frame keeps no bare this, and the pointer
    // reads null if the object is deleted during the wait.
    static QCoro::Task<> touchLater(QPointer<Holder> self, std::chrono::milliseconds delay)
    {
        co_await sleepFor(delay);
        if (self)
            ++self->touched;
    }
    static QCoro::Task<> touchWhenOpened(QPointer<Holder> self, Gate *gate, std::shared_ptr<bool> resumed)
    {
        co_await gate->passed();
        *resumed = true;
        if (self)
            ++self->touched;
    }
};

} // namespace

class AsyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timeoutGivesValueInTime()
    {
        auto finished = std::make_shared<int>(0);
        QCOMPARE(runToEnd(withTimeout(valueAfter(5ms, 42, finished), 1s)), std::optional<int>(42));
    }

    void timeoutDropsLateValueButTaskRunsOn()
    {
        auto finished = std::make_shared<int>(0);
        QElapsedTimer clock;
        clock.start();
        // The value comes long after the limit, however slow the machine: given up before it.
        QCOMPARE(runToEnd(withTimeout(valueAfter(3s, 1, finished), 30ms)), std::optional<int>());
        // The 30 ms limit is checked as 25 to leave room for a timer that fires slightly early.
        QVERIFY2(clock.elapsed() >= 25, qPrintable(QString::number(clock.elapsed())));
        // The timeout gives up the waiting, not the task: the counter is still 0 here and reaches
        // 1 when the 3 s sleep ends.
        QCOMPARE(*finished, 0);
        QTRY_COMPARE_WITH_TIMEOUT(*finished, 1, 30000);
    }

    void timeoutRethrowsErrorsInTime()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runToEnd(withTimeout(failAfter(5ms), 1s)));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runToEnd(withTimeout(failAtOnce(), 1s)));
    }

    void lateErrorAfterTimeoutIsIgnored()
    {
        Gate gate;
        auto failed = std::make_shared<bool>(false);
        QCOMPARE(runToEnd(withTimeout(failWhenOpened(&gate, failed), 5ms)), std::optional<int>());
        // The late failure must not escape, crash or be logged.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // The gate opens after the empty result is in, so the failure is late however fast the
        // machine is. The drain below gives a warning from queued work time to show up.
        gate.open();
        QTRY_VERIFY(*failed);
        drainQueuedWork();
    }

    void voidTimeoutReportsCompletion()
    {
        auto started = std::make_shared<bool>(false);
        auto ended = std::make_shared<bool>(false);
        auto wrap = [](QCoro::Task<bool> t) -> QCoro::Task<int> { co_return (co_await std::move(t)) ? 1 : 0; };
        QCOMPARE(runToEnd(wrap(withTimeout(endsLate(started, ended), 20ms))), 0);
        QVERIFY(*started);
        QVERIFY(!*ended);
        QTRY_VERIFY(*ended);
        QCOMPARE(runToEnd(wrap(withTimeout(sleepFor(1ms), 1s))), 1);
    }

    void sharedTaskRunsOnceForManyCallers()
    {
        auto finished = std::make_shared<int>(0);
        SharedTask<int> shared(valueAfter(10ms, 7, finished));
        QVERIFY(!shared.isSettled());
        auto sum = [](SharedTask<int> s) -> QCoro::Task<int> {
            const int a = co_await s.get();
            const int b = co_await s.get();
            co_return a + b;
        };
        // QCoro tasks start when called, so first is already waiting on the shared task while the
        // second sum runs. Both add 7 twice, 14 + 14 = 28, yet the counter shows one run.
        auto first = sum(shared);
        QCOMPARE(runToEnd(sum(shared)) + runToEnd(std::move(first)), 28);
        QCOMPARE(*finished, 1);
        QVERIFY(shared.isSettled());
        QCOMPARE(runToEnd(shared.get()), 7);
    }

    void sharedTaskGivesEveryCallerTheError()
    {
        SharedTask<int> shared(failAfter(5ms));
        // Taken before the failure but awaited after another caller has received it, so the error
        // must be kept for later callers.
        auto a = shared.get();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runToEnd(shared.get()));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runToEnd(std::move(a)));
    }

    void detachedFailureIsLoggedAsUncaught()
    {
        // Registered before the task fails; QTest also fails the test if the expected message does
        // not appear.
        QTest::ignoreMessage(QtWarningMsg, "[uncaught] boom");
        Gate gate;
        auto failed = std::make_shared<bool>(false);
        startDetached([](Gate *g, std::shared_ptr<bool> f) -> QCoro::Task<> { co_await failWhenOpened(g, f); }(&gate, failed));
        gate.open();
        QTRY_VERIFY(*failed);
    }

    void deferredCallRunsAfterCurrentWorkUnlessContextIsGone()
    {
        QObject context;
        QStringList order;
        deferCall(&context, [&] { order << QStringLiteral("deferred"); });
        order << QStringLiteral("now");
        auto *doomed = new QObject;
        bool ranOnDoomed = false;
        deferCall(doomed, [&] { ranOnDoomed = true; });
        // Deleted before the loop turns, while its call is still queued.
        delete doomed;
        QTRY_COMPARE(order, QStringList({QStringLiteral("now"), QStringLiteral("deferred")}));
        QVERIFY(!ranOnDoomed);
    }

    void deferredOnceRunsOnceAfterTheTurnItWasAskedForIn()
    {
        QObject owner;
        int runs = 0;
        DeferredOnce once(&owner, [&] { ++runs; });
        once.schedule();
        once.schedule();
        once.schedule();
        QVERIFY(once.pending());
        QCOMPARE(runs, 0);
        drainQueuedWork();
        QCOMPARE(runs, 1);
        QVERIFY(!once.pending());

        // Asked for again after it ran, it runs again.
        once.schedule();
        drainQueuedWork();
        QCOMPARE(runs, 2);
    }

    void deferredOnceMayBeAskedForAgainByItsOwnRun()
    {
        QObject owner;
        int runs = 0;
        DeferredOnce *self = nullptr;
        DeferredOnce once(&owner, [&] {
            // Runs 1 and 2 schedule again and run 3 does not. One drain reaches 3, so it also runs
            // work that is queued while it drains.
            if (++runs < 3)
                self->schedule();
        });
        self = &once;
        once.schedule();
        drainQueuedWork();
        QCOMPARE(runs, 3);
    }

    void deferredOnceRunsNothingOnceTheOwnerIsGone()
    {
        int runs = 0;
        {
            QObject owner;
            DeferredOnce once(&owner, [&] { ++runs; });
            once.schedule();
        }
        drainQueuedWork();
        QCOMPARE(runs, 0);
    }

    void workOnAnotherThreadHandsBackItsValueOrWhatItThrew()
    {
        // result() blocks this thread until the worker is done. caughtOnWorker turns an exception
        // into text in error and leaves value empty.
        const WorkerOutcome<int> done = QtConcurrent::run([] { return caughtOnWorker([] { return 42; }); }).result();
        QCOMPARE(done.value, std::optional<int>(42));
        QVERIFY(done.error.empty());
        const WorkerOutcome<int> failed = QtConcurrent::run([] {
            return caughtOnWorker([]() -> int { throw std::runtime_error("unreadable index"); });
        }).result();
        QVERIFY(!failed.value);
        QCOMPARE(QString::fromStdString(failed.error), QStringLiteral("unreadable index"));
    }

    void destroyedObjectIsNotTouchedAfterResume()
    {
        auto *holder = new Holder;
        Gate gate;
        auto resumed = std::make_shared<bool>(false);
        // The pointer becomes a QPointer argument, which the delete below clears; on resume the
        // coroutine sets resumed and skips the touch.
        startDetached(Holder::touchWhenOpened(holder, &gate, resumed));
        delete holder;
        gate.open();
        QTRY_VERIFY(*resumed); // AddressSanitizer reports any touch of the freed holder

        Holder alive;
        startDetached(Holder::touchLater(&alive, 1ms));
        QTRY_COMPARE(alive.touched, 1);
    }
};

LECTORIO_TEST(AsyncTest)
#include "async_test.moc"
