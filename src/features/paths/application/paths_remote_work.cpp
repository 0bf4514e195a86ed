/*
 * Counts detached tasks in a shared counter that goes up before each one starts and down once it
 * ends, with a failure logged instead of thrown.
 */
#include "features/paths/application/paths_remote_work.h"

#include "utils/async.h"

#include <QDebug>

namespace lectorio {

namespace {

QCoro::Task<> awaitPathsRemoteWork(std::shared_ptr<int> running, QString logTag, QCoro::Task<> work)
{
    try {
        co_await std::move(work);
    } catch (...) {
        qWarning().noquote() << logTag + QStringLiteral("sync failed: ") + describeException(std::current_exception());
    }
    // Reached after success and failure alike, because the catch lets nothing through; otherwise
    // pending() would stay true.
    --*running;
}

} // namespace

void PathsRemoteWork::start(QCoro::Task<> work)
{
    ++*_running;
    startDetached(awaitPathsRemoteWork(_running, _logTag, std::move(work)));
}

} // namespace lectorio
