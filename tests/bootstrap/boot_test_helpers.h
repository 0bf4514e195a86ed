/*
 * Lets a plain test function wait for a coroutine by turning the event loop until the task has a
 * value or an error.
 */
#pragma once

#include "support/console_capture.h"
#include "utils/async.h"

#include <QCoreApplication>

#include <optional>

namespace lectorio::test {

// Runs a task to its end on the event loop and gives its value.
template <typename T> T runToEnd(QCoro::Task<T> task)
{
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    // The lambda captures nothing: the task and state are parameters, so they live in the
    // coroutine's frame after the temporary lambda is gone.
    startDetached([](QCoro::Task<T> t, std::shared_ptr<State> s) -> QCoro::Task<> {
        try {
            s->value.emplace(co_await std::move(t));
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
    }(std::move(task), state));
    while (!state->done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
    if (state->error)
        std::rethrow_exception(state->error);
    return std::move(*state->value);
}

} // namespace lectorio::test
