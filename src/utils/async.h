#pragma once

// Async primitives on QCoro that every service uses.
//
// - startDetached: run a task without waiting; a failure is logged as
//   "[uncaught] " + the error and never escapes into Qt.
// - withTimeout: race a task against a time limit without cancelling it; the
//   task runs on to its end, and its late result is dropped.
// - SharedTask: one pending load that many callers await (one load, one result).
// - endSharedLoads: the program's end lets the shared loads under way end.
// - deferCall / nextTurn: run after the current work of the event loop.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lectorio {

// The text of an exception, for logs and diagnostics.
[[nodiscard]] QString describeException(std::exception_ptr error);
// Prints "[uncaught] " followed by the error.
void logUncaught(std::exception_ptr error);
void logUncaught(const QString &message);

// What the callers of a shared load still under way at the program's end get.
class LoadAbandoned final : public std::runtime_error {
public:
    LoadAbandoned() : std::runtime_error("the program ended before the load did") {}
};

namespace detail {

// A coroutine that starts at once and frees itself when it ends.
struct Detached {
    struct promise_type {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { logUncaught(std::current_exception()); }
    };
};

// Fired once when a race or a shared load settles.
class Signal final : public QObject {
    Q_OBJECT
public:
    void fire() { Q_EMIT fired(); }
Q_SIGNALS:
    void fired();
};

template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool settled = false;
    Signal signal;
};

template <> struct Outcome<void> {
    std::exception_ptr error;
    bool settled = false;
    Signal signal;
};

// A shared load not settled yet, which the program's end may give up.
class PendingShare {
public:
    virtual void abandon() = 0;

protected:
    ~PendingShare() = default;
};

void trackShare(PendingShare *share);
void untrackShare(PendingShare *share);

// Counted while a caller of a shared load waits for its outcome.
struct ShareWaiter {
    ShareWaiter();
    ~ShareWaiter();
    ShareWaiter(const ShareWaiter &) = delete;
    ShareWaiter &operator=(const ShareWaiter &) = delete;
};

template <typename T> struct SharedOutcome final : Outcome<T>, PendingShare {
    SharedOutcome() { trackShare(this); }
    ~SharedOutcome() { untrackShare(this); }
    SharedOutcome(const SharedOutcome &) = delete;
    SharedOutcome &operator=(const SharedOutcome &) = delete;

    // Its callers resume with the error; the load's late result is dropped.
    void abandon() override
    {
        this->error = std::make_exception_ptr(LoadAbandoned());
        this->settled = true;
        untrackShare(this);
        this->signal.fire();
    }
};

template <typename T, typename O> Detached settleInto(QCoro::Task<T> task, std::shared_ptr<O> outcome)
{
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            T value = co_await std::move(task);
            if (!outcome->settled)
                outcome->value.emplace(std::move(value));
        }
    } catch (...) {
        error = std::current_exception();
    }
    // Given up at the program's end: its callers have had their answer.
    if (outcome->settled)
        co_return;
    outcome->error = error;
    outcome->settled = true;
    if constexpr (std::is_base_of_v<PendingShare, O>)
        untrackShare(outcome.get());
    outcome->signal.fire();
}

// Resumes when signal fires or limit passes, whichever comes first. The
// caller keeps signal alive until this returns.
QCoro::Task<> firedOrTimedOut(Signal *signal, std::chrono::milliseconds limit);

inline Detached runLogged(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        logUncaught(std::current_exception());
    }
}

} // namespace detail

// Starts task and keeps no handle; it runs to its end, failures are logged.
inline void startDetached(QCoro::Task<> task) { detail::runLogged(std::move(task)); }

// Awaits task for at most `limit`. Gives the value, or none when the limit
// passed first; rethrows the task's error when it failed in time. The task is
// not cancelled: it finishes later and what it returns is dropped.
template <typename T>
QCoro::Task<std::optional<T>> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<detail::Outcome<T>>();
    detail::settleInto(std::move(task), outcome);
    if (!outcome->settled)
        co_await detail::firedOrTimedOut(&outcome->signal, limit);
    if (!outcome->settled)
        co_return std::nullopt;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return std::move(outcome->value);
}

// As above for a task without a value: true when it completed in time.
QCoro::Task<bool> withTimeout(QCoro::Task<> task, std::chrono::milliseconds limit);

// One pending load shared by every caller: the task starts at construction,
// each get() awaits the same outcome (the value copied, or the error rethrown).
template <typename T> class SharedTask {
public:
    explicit SharedTask(QCoro::Task<T> task) : _outcome(std::make_shared<detail::SharedOutcome<T>>())
    {
        detail::settleInto(std::move(task), _outcome);
    }

    [[nodiscard]] bool isSettled() const { return _outcome->settled; }

    QCoro::Task<T> get() const { return awaitOutcome(_outcome); }

private:
    static QCoro::Task<T> awaitOutcome(std::shared_ptr<detail::SharedOutcome<T>> outcome)
    {
        const detail::ShareWaiter waiting;
        if (!outcome->settled)
            co_await qCoro(&outcome->signal, &detail::Signal::fired);
        if (outcome->error)
            std::rethrow_exception(outcome->error);
        if constexpr (!std::is_void_v<T>)
            // A copy: g++ 12 moves from a non-local operand of co_return,
            // which would empty the value for the next caller.
            co_return T(*outcome->value);
    }

    std::shared_ptr<detail::SharedOutcome<T>> _outcome;
};

// Shared loads not settled yet, and callers still waiting for one.
[[nodiscard]] int sharedLoadsUnderWay();

// The program's end: what the background threads and the event loop can still
// finish of the shared loads under way is finished; a load that waits for what
// will not come is given up, its callers resuming with LoadAbandoned, so no
// caller is left suspended when the program goes.
void endSharedLoads();

// Calls fn once the event loop has finished its current work, unless context
// is gone by then. A throwing fn is logged as uncaught.
void deferCall(QObject *context, std::function<void()> fn);

// Resumes the awaiting coroutine on the next turn of the event loop.
QCoro::Task<> nextTurn();

// Resumes after `delay` on the event loop.
QCoro::Task<> sleepFor(std::chrono::milliseconds delay);

} // namespace lectorio
