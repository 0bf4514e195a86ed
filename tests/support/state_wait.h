#pragma once

// Waits until `reached` holds, looking again after every pass of the event
// loop, and sleeps only while no event is due. QTest::qWaitFor sleeps 10 ms
// after every pass, so a wait through a chain of loopback requests (several
// passes each) costs tens of milliseconds a request that no user would wait.
// A state another thread changes is looked at again at least every 10 ms.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace lectorio::test {

template <typename Predicate> [[nodiscard]] bool waitForState(Predicate reached, int timeoutMs = 15000)
{
    if (reached())
        return true;
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // Wakes a blocked pass when nothing else comes.
    QTimer wake;
    wake.start(10);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (reached())
            return true;
    }
    return reached();
}

} // namespace lectorio::test
