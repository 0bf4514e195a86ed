#pragma once

// Runs the event loop until it has done the work queued before the call
// (posted events and the zero-time timers of deferred calls) and what that
// work queues in turn, three turns deep. A test that must show something did
// not happen asserts after this, at the moment a queued call would have run.
// Nothing here waits for time: a timer set for later is not reached.

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace lectorio::test {

inline void drainQueuedWork()
{
    for (int turn = 0; turn < 3; ++turn) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace lectorio::test
