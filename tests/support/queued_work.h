#pragma once

// Waits until the event loop has run everything queued before the call:
// posted events and the zero-time timers of deferred calls. A test that must
// show something did not happen asserts after this, at the moment a queued
// call would have run.

#include <QObject>
#include <QTest>
#include <QTimer>

namespace lectorio::test {

[[nodiscard]] inline bool drainQueuedWork()
{
    QObject marker;
    bool reached = false;
    QTimer::singleShot(0, &marker, [&reached] { reached = true; });
    return QTest::qWaitFor([&reached] { return reached; });
}

} // namespace lectorio::test
