#pragma once

// Runs a coroutine to its end from a benchmark body, which is not itself a
// coroutine: the event loop turns until the task settles.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio::bench {

namespace detail {

template <typename T> struct Settled {
    bool done = false;
    std::optional<T> value;
};

template <typename T> QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<Settled<T>> settled)
{
    try {
        settled->value.emplace(co_await std::move(task));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "failed: %s\n", error.what());
    }
    settled->done = true;
}

} // namespace detail

// The task's value, or none when it failed (said on stderr) or took over 60 s.
template <typename T> std::optional<T> runBenchTask(QCoro::Task<T> task)
{
    auto settled = std::make_shared<detail::Settled<T>>();
    auto runner = detail::settle(std::move(task), settled);
    QElapsedTimer clock;
    clock.start();
    while (!settled->done && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return settled->value;
}

// Turns the event loop until `ready` holds or 60 s went by, and tells which: a
// count of turns runs out long before work on other threads ends on a busy machine.
inline bool spinUntil(const std::function<bool()> &ready)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready() && clock.elapsed() < 60000)
        QCoreApplication::processEvents();
    return ready();
}

// A task without a value as one that gives true when it succeeds.
inline QCoro::Task<bool> doneWith(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

} // namespace lectorio::bench
