/*
 * Logs errors that nothing caught, by two routes that share one report format: notify() catches
 * what an event handler throws and lets the event loop continue, while the terminate handler logs
 * and then aborts.
 */
#include "app/lectorio_application.h"

#include "platform/freed_memory.h"
#include "utils/async.h"
#include "utils/stack_trace.h"

#include <cstdlib>
#include <exception>

namespace lectorio {

namespace {

void reportUncaught(std::exception_ptr error)
{
    logUncaught(describeException(error) + QLatin1Char('\n') + currentStackTrace());
}

[[noreturn]] void onTerminate()
{
    // Terminate can also run with no exception in flight, as when a joinable std::thread is
    // destroyed, so the pointer may be null.
    if (const std::exception_ptr error = std::current_exception())
        reportUncaught(error);
    else
        logUncaught(QStringLiteral("terminate called without an exception\n") + currentStackTrace());
    std::abort();
}

} // namespace

LectorioApplication::LectorioApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    returnLargeBlocksWhenFreed();
}

bool LectorioApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUncaught(std::current_exception());
        return false;
    }
}

void LectorioApplication::installUncaughtHandlers() { std::set_terminate(onTerminate); }

} // namespace lectorio
