/*
 * Hands out timers that share one state: the current time and a list of the living timers. A timer
 * enters the list when constructed and leaves it when destroyed, and advance() walks the list to
 * fire what is due. Whoever asked the factory for a timer owns it; the list holds plain pointers.
 */
#pragma once

// One-shot timers on a clock the test moves by hand: advance() fires every
// timer that falls due, in the order of its due time.

#include "utils/one_shot_timer.h"

#include <QList>

#include <algorithm>
#include <chrono>
#include <memory>

namespace lectorio::test {

class ManualTimers {
public:
    [[nodiscard]] OneShotTimers factory()
    {
        return [state = _state] { return std::unique_ptr<OneShotTimer>(new Timer(state)); };
    }

    [[nodiscard]] qint64 nowMs() const { return _state->now; }
    // Number of timers waiting to fire.
    [[nodiscard]] int pending() const
    {
        return int(std::count_if(_state->timers.cbegin(), _state->timers.cend(), [](const Timer *t) { return t->isActive(); }));
    }

    void advance(std::chrono::milliseconds by)
    {
        const qint64 end = _state->now + by.count();
        while (true) {
            Timer *next = nullptr;
            // Searches afresh after each firing, because a callback may start, stop or destroy
            // timers. Among equal due times the one created first wins, as only a strictly earlier
            // one replaces it.
            for (Timer *timer : _state->timers)
                if (timer->isActive() && timer->_due <= end && (!next || timer->_due < next->_due))
                    next = timer;
            if (!next)
                break;
            // Time stands at the due moment while the callback runs, so a restart counts from
            // there: a 30 ms timer that restarts itself fires at 30, 60 and 90 within
            // advance(100).
            _state->now = next->_due;
            // Cleared before the call, so that a restart from the callback is kept.
            next->_active = false;
            // A copy, since the callback may replace the stored function through start() or
            // destroy the timer.
            auto fire = next->_onFire;
            if (fire)
                fire();
        }
        _state->now = end;
    }

private:
    struct Timer;
    struct State {
        qint64 now = 0;
        QList<Timer *> timers;
    };
    struct Timer final : OneShotTimer {
        explicit Timer(std::shared_ptr<State> state) : _state(std::move(state)) { _state->timers.append(this); }
        ~Timer() override { _state->timers.removeAll(this); }
        void start(std::chrono::milliseconds delay, std::function<void()> onFire) override
        {
            // Starting a running timer replaces both its due time and its callback.
            _due = _state->now + delay.count();
            _onFire = std::move(onFire);
            _active = true;
        }
        void stop() override { _active = false; }
        [[nodiscard]] bool isActive() const override { return _active; }
        [[nodiscard]] std::chrono::milliseconds remaining() const override
        {
            return std::chrono::milliseconds(_active ? std::max<qint64>(0, _due - _state->now) : 0);
        }

        std::shared_ptr<State> _state;
        qint64 _due = 0;
        std::function<void()> _onFire;
        bool _active = false;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace lectorio::test
