#pragma once

// A memoised asynchronous value: evaluated on its first read, evaluated again
// once per change of what it watches, keeping its last value meanwhile. An
// answer overtaken by a newer evaluation is dropped.

#include "utils/async.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lectorio {

class MemoCellSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // A new value or error has settled.
    void changed();
};

template <typename T> class MemoCell final : public MemoCellSignals {
public:
    // Returns the task of a free coroutine (never a capturing lambda coroutine).
    using Evaluate = std::function<QCoro::Task<T>()>;

    explicit MemoCell(Evaluate evaluate, QObject *parent = nullptr)
        : MemoCellSignals(parent), _evaluate(std::move(evaluate))
    {
    }

    // Any emission of the signal is a change.
    template <typename Sender, typename Signal> void watch(const Sender *sender, Signal signal)
    {
        connect(sender, signal, this, [this] { invalidate(); });
    }

    // Only a new value of the selector is a change.
    template <typename Sender, typename Signal, typename Selector>
    void watchSelected(const Sender *sender, Signal signal, Selector selector)
    {
        using Selected = std::decay_t<decltype(selector())>;
        auto last = std::make_shared<Selected>(selector());
        connect(sender, signal, this, [this, last, selector = std::move(selector)] {
            Selected next = selector();
            if (next == *last)
                return;
            *last = std::move(next);
            invalidate();
        });
    }

    // The last settled value, kept while a newer evaluation runs.
    [[nodiscard]] const std::optional<T> &value() const { return _value; }
    [[nodiscard]] std::exception_ptr error() const { return _error; }
    [[nodiscard]] bool isLoading() const { return _read && _settledGeneration != _generation; }
    [[nodiscard]] int evaluations() const { return _evaluations; }

    // Starts the first evaluation without awaiting it; its value or error
    // arrives through changed().
    void prime()
    {
        if (!_read)
            start();
    }

    // The value of the latest change: awaits its evaluation when needed.
    QCoro::Task<T> get() { return awaitLatest(QPointer<MemoCell>(this)); }

    // Marks the value out of date; a cell that was read evaluates again on
    // the next turn of the event loop, so changes made together count once.
    void invalidate()
    {
        ++_generation;
        if (!_read || _restartQueued)
            return;
        _restartQueued = true;
        deferCall(this, [this] {
            _restartQueued = false;
            if (_read && _startedGeneration != _generation)
                start();
        });
    }

    // Back to unread: the value goes, and the next read evaluates afresh.
    void letGo()
    {
        ++_generation;
        _read = false;
        _running.reset();
        _value.reset();
        _error = nullptr;
    }

private:
    void start()
    {
        _read = true;
        _startedGeneration = _generation;
        ++_evaluations;
        _running = std::make_shared<SharedTask<T>>(_evaluate());
        startDetached(settle(QPointer<MemoCell>(this), _running, _generation));
    }

    static QCoro::Task<> settle(QPointer<MemoCell> self, std::shared_ptr<SharedTask<T>> task, quint64 generation)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await task->get());
        } catch (...) {
            error = std::current_exception();
        }
        if (!self || generation != self->_generation)
            co_return;
        self->_settledGeneration = generation;
        if (value) {
            self->_value = std::move(value);
            self->_error = nullptr;
        } else {
            self->_error = error;
        }
        Q_EMIT self->changed();
    }

    static QCoro::Task<T> awaitLatest(QPointer<MemoCell> self)
    {
        while (self) {
            if (self->_read && self->_settledGeneration == self->_generation) {
                if (self->_error)
                    std::rethrow_exception(self->_error);
                co_return T(*self->_value);
            }
            if (self->_startedGeneration != self->_generation)
                self->start();
            const std::shared_ptr<SharedTask<T>> running = self->_running;
            const quint64 generation = self->_generation;
            std::optional<T> value;
            std::exception_ptr error;
            try {
                value.emplace(co_await running->get());
            } catch (...) {
                error = std::current_exception();
            }
            // Overtaken meanwhile: wait for the newer evaluation instead.
            if (self && generation != self->_generation)
                continue;
            if (error)
                std::rethrow_exception(error);
            co_return std::move(*value);
        }
        throw std::runtime_error("memoised value gone");
    }

    Evaluate _evaluate;
    std::shared_ptr<SharedTask<T>> _running;
    std::optional<T> _value;
    std::exception_ptr _error;
    quint64 _generation = 1;
    quint64 _startedGeneration = 0;
    quint64 _settledGeneration = 0;
    int _evaluations = 0;
    bool _read = false;
    bool _restartQueued = false;
};

} // namespace lectorio
