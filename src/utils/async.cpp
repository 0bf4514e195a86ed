/*
 * Keeps a mutex-guarded registry of shared loads not yet settled and of callers waiting on them,
 * and turns timers and signals into things a coroutine can await. A shared outcome registers when
 * built and leaves when it settles, is abandoned or is destroyed, while ShareWaiter counts each
 * waiting caller. At the program's end, endSharedLoads turns the event loop until both counts
 * reach zero or its turns run out.
 */
#include "utils/async.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThreadPool>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

namespace lectorio {

QString describeException(std::exception_ptr error)
{
    // Rethrowing a null exception_ptr is undefined, so it gets its text before the try.
    if (!error)
        return QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (const QString &message) {
        return message;
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void logUncaught(std::exception_ptr error) { logUncaught(describeException(error)); }

void logUncaught(const QString &message) { qWarning().noquote() << "[uncaught] " + message; }

namespace {

struct SharesUnderWay {
    QMutex mutex;
    QSet<detail::PendingShare *> pending;
    int waiters = 0;
    // Counts each load settled and each caller done, to tell an end still moving from one stuck.
    quint64 progress = 0;
};

// Kept past the statics' destructors: a static cache's shared load goes after them.
SharesUnderWay &sharesUnderWay()
{
    static auto *shares = new SharesUnderWay;
    return *shares;
}

quint64 shareProgress()
{
    SharesUnderWay &shares = sharesUnderWay();
    const QMutexLocker lock(&shares.mutex);
    return shares.progress;
}

// Works on a copy with the mutex released, because abandon() locks it again through untrackShare,
// and the signal it fires can resume callers that destroy other shares. Each pointer is looked up
// again before use, so a share that has left the registry meanwhile is not touched.
void abandonShares()
{
    SharesUnderWay &shares = sharesUnderWay();
    QSet<detail::PendingShare *> pending;
    {
        const QMutexLocker lock(&shares.mutex);
        pending = shares.pending;
    }
    for (detail::PendingShare *share : std::as_const(pending)) {
        bool still = false;
        {
            const QMutexLocker lock(&shares.mutex);
            still = shares.pending.contains(share);
        }
        if (still)
            share->abandon();
    }
}

// How long the end lets loads run on, and how many turns it takes after that at most.
constexpr int kEndWaitMs = 3000;
constexpr int kTurnsPastTheWait = 200;

} // namespace

void detail::trackShare(PendingShare *share)
{
    SharesUnderWay &shares = sharesUnderWay();
    const QMutexLocker lock(&shares.mutex);
    shares.pending.insert(share);
}

void detail::untrackShare(PendingShare *share)
{
    SharesUnderWay &shares = sharesUnderWay();
    const QMutexLocker lock(&shares.mutex);
    // A share that settled is untracked a second time by its destructor; only the removal that
    // finds it counts as progress.
    if (shares.pending.remove(share))
        ++shares.progress;
}

detail::ShareWaiter::ShareWaiter()
{
    SharesUnderWay &shares = sharesUnderWay();
    const QMutexLocker lock(&shares.mutex);
    ++shares.waiters;
}

detail::ShareWaiter::~ShareWaiter()
{
    SharesUnderWay &shares = sharesUnderWay();
    const QMutexLocker lock(&shares.mutex);
    --shares.waiters;
    ++shares.progress;
}

int sharedLoadsUnderWay()
{
    SharesUnderWay &shares = sharesUnderWay();
    const QMutexLocker lock(&shares.mutex);
    return int(shares.pending.size()) + shares.waiters;
}

void endSharedLoads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const QDeadlineTimer wait(kEndWaitMs);
    int turnsPast = 0;
    while (sharedLoadsUnderWay() > 0 && turnsPast < kTurnsPastTheWait) {
        const quint64 before = shareProgress();
        // Once the deadline has passed the remaining time is 0, so later turns no longer block
        // here.
        pool->waitForDone(int(wait.remainingTime()));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Stuck means that a whole turn settled no load, released no caller and left no pool
        // thread working.
        const bool stuck = shareProgress() == before && pool->activeThreadCount() == 0;
        if (wait.hasExpired())
            ++turnsPast;
        // Nothing left to finish them: their callers are let go.
        if (stuck || wait.hasExpired())
            abandonShares();
    }
}

QCoro::Task<> detail::firedOrTimedOut(Signal *signal, std::chrono::milliseconds limit)
{
    Signal wake;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &wake, &Signal::fire);
    // The timer and the signal both feed one wake signal, so a single await covers the race. A
    // signal fired before this connection is missed, so callers check settled first.
    QObject::connect(signal, &Signal::fired, &wake, &Signal::fire);
    timer.start(limit);
    co_await qCoro(&wake, &Signal::fired);
}

QCoro::Task<bool> withTimeout(QCoro::Task<> task, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<detail::Outcome<void>>();
    detail::settleInto(std::move(task), outcome);
    // A task that finishes without suspending has already settled inside settleInto, when nobody
    // was listening to its signal.
    if (!outcome->settled)
        co_await detail::firedOrTimedOut(&outcome->signal, limit);
    // The flag, not the wake-up, tells who won. The outcome is shared with settleInto, so a task
    // that ends later still has a place to write.
    if (!outcome->settled)
        co_return false;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return true;
}

void deferCall(QObject *context, std::function<void()> fn)
{
    QTimer::singleShot(0, context, [fn = std::move(fn)] {
        try {
            fn();
        } catch (...) {
            logUncaught(std::current_exception());
        }
    });
}

QCoro::Task<> nextTurn() { co_await sleepFor(std::chrono::milliseconds(0)); }

QCoro::Task<> sleepFor(std::chrono::milliseconds delay)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

} // namespace lectorio
