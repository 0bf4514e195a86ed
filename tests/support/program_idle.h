#pragma once

// Waits until the program has nothing under way that the test did not hold
// back on purpose: the work queued on the event loop has run, every request of
// its clients has its answer, no shared load is under way and no background
// task runs, and a further pass
// finds it so still. Timers the code under test set for later are not waited
// for; a test moves those by hand or waits for what they do.

#include "support/queued_work.h"
#include "support/requests_answered.h"
#include "utils/async.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThreadPool>

#include <algorithm>

namespace lectorio::test {

[[nodiscard]] inline bool nothingUnderWay()
{
    // A finished background task's result reaches its caller a turn later, so
    // an idle pool alone does not mean a load read there has ended.
    return processRequestsAnswered() && sharedLoadsUnderWay() == 0
           && QThreadPool::globalInstance()->activeThreadCount() == 0;
}

[[nodiscard]] inline bool waitUntilIdle(int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const bool stillBefore = nothingUnderWay();
        drainQueuedWork();
        if (stillBefore && nothingUnderWay())
            return true;
        if (!QTest::qWaitFor(nothingUnderWay, int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return false;
}

} // namespace lectorio::test
