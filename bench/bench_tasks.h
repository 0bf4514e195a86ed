#pragma once

// Runs a task on the event loop to its end for a benchmark: QCoro::waitFor
// never returns when the task throws, so a failure is printed and answers none.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

namespace lectorio::bench {

template <typename T> struct TaskOutcome {
    bool done = false;
    std::optional<T> value;
};

template <typename T> QCoro::Task<> settleTask(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome)
{
    try {
        outcome->value.emplace(co_await std::move(task));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "failed: %s\n", error.what());
    }
    outcome->done = true;
}

// The task's value, or none when it failed or took over a minute.
template <typename T> std::optional<T> runTask(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<TaskOutcome<T>>();
    auto runner = settleTask(std::move(task), outcome);
    QElapsedTimer clock;
    clock.start();
    while (!outcome->done && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return outcome->value;
}

} // namespace lectorio::bench
