#pragma once

// One install per item at a time: a second call for an item whose install is
// running awaits that install and gets its outcome. An install that does not
// end within its deadline fails, and the next call starts afresh.

#include "services/downloads/binary_download_client.h"
#include "utils/async.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace lectorio {

// A task that fails with error: for refusals made before an install starts.
template <typename T> QCoro::Task<T> failedInstall(std::exception_ptr error) { std::rethrow_exception(error); co_return T(); }
template <> inline QCoro::Task<> failedInstall<void>(std::exception_ptr error)
{
    std::rethrow_exception(error);
    co_return;
}

// The public install entry points are plain functions, not coroutines: g++ 12
// mishandles coroutine parameters captured by a lambda in the coroutine.
// Time enough for the largest item over a slow line; a trickling server
// that would keep an install going for ever is cut off here.
inline constexpr std::chrono::milliseconds kInstallDeadline{10 * 60 * 1000};

template <typename T> class KeyedInstalls {
public:
    explicit KeyedInstalls(std::chrono::milliseconds deadline = kInstallDeadline) : _deadline(deadline) {}

    // `start` is called only when no install of key runs; it must not be a
    // capturing coroutine lambda (let it call a coroutine function).
    QCoro::Task<T> run(QString key, std::function<QCoro::Task<T>()> start)
    {
        return awaitShared(this, key, joinOrStart(key, start));
    }

    [[nodiscard]] bool isRunning(const QString &key) const { return _running.contains(key); }

private:
    using Shared = std::shared_ptr<SharedTask<T>>;

    Shared joinOrStart(const QString &key, const std::function<QCoro::Task<T>()> &start)
    {
        if (Shared running = _running.value(key))
            return running;
        Shared shared = std::make_shared<SharedTask<T>>(withinDeadline(start(), _deadline));
        if (!shared->isSettled())
            _running.insert(key, shared);
        return shared;
    }

    void release(const QString &key, const Shared &shared)
    {
        if (_running.value(key) == shared)
            _running.remove(key);
    }

    // The services holding these live for the process, so `self` outlives
    // every install.
    static QCoro::Task<T> awaitShared(KeyedInstalls *self, QString key, Shared shared)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await shared->get();
                self->release(key, shared);
            } else {
                T value = co_await shared->get();
                self->release(key, shared);
                co_return value;
            }
        } catch (...) {
            self->release(key, shared);
            throw;
        }
    }

    static QCoro::Task<T> withinDeadline(QCoro::Task<T> task, std::chrono::milliseconds deadline)
    {
        if constexpr (std::is_void_v<T>) {
            const bool finished = co_await withTimeout(std::move(task), deadline);
            if (!finished)
                throw NetworkFailure(timedOutText(deadline));
        } else {
            std::optional<T> value = co_await withTimeout(std::move(task), deadline);
            if (!value)
                throw NetworkFailure(timedOutText(deadline));
            co_return std::move(*value);
        }
    }

    static QString timedOutText(std::chrono::milliseconds deadline)
    {
        return QStringLiteral("Install did not finish within %1 s").arg(double(deadline.count()) / 1000.0);
    }

    std::chrono::milliseconds _deadline;
    QHash<QString, Shared> _running;
};

} // namespace lectorio
