#pragma once

// Runs a task to its end on a nested event loop and returns its value or
// rethrows its error (QCoro::waitFor of this QCoro version never returns
// when the task throws).

#include "utils/async.h"

#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace lectorio::test {
namespace detail {

template <typename T> struct TaskOutcome {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop *loop = nullptr;
};

template <typename T> QCoro::Task<> settle(QCoro::Task<T> task, TaskOutcome<T> *outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->value = true;
        } else {
            outcome->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    if (outcome->loop)
        outcome->loop->quit();
}

} // namespace detail

template <typename T> T runToEnd(QCoro::Task<T> task)
{
    QEventLoop loop;
    detail::TaskOutcome<T> outcome;
    outcome.loop = &loop;
    auto runner = detail::settle(std::move(task), &outcome);
    if (!outcome.done)
        loop.exec();
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}

namespace detail {

// Shared with the task, which may outlive a runner that gave up on it.
template <typename T> QCoro::Task<> settleShared(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome)
{
    co_await settle(std::move(task), outcome.get());
}

} // namespace detail

// As runToEnd, but fails with "timed out after N ms" when the task has not
// ended within `limit`, so that a hang fails the test instead of stalling it.
// The task is not cancelled; what it returns later is dropped.
template <typename T> T runWithin(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    auto outcome = std::make_shared<detail::TaskOutcome<T>>();
    outcome->loop = &loop;
    auto runner = detail::settleShared(std::move(task), outcome);
    if (!outcome->done) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(limit);
        loop.exec();
    }
    outcome->loop = nullptr;
    if (!outcome->done)
        throw std::runtime_error("timed out after " + std::to_string(limit.count()) + " ms");
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

// Runs a task to its end with its result left aside, as a detached start wants.
template <typename T> QCoro::Task<> awaited(QCoro::Task<T> task) { co_await std::move(task); }

// The text of the task's failure, or "" when it succeeded.
template <typename T> QString failureTextOf(QCoro::Task<T> task)
{
    try {
        runToEnd(std::move(task));
    } catch (...) {
        return describeException(std::current_exception());
    }
    return {};
}

} // namespace lectorio::test
