#pragma once

// A one-shot timer behind an interface, so that code with a delay (a debounce,
// a time limit, a "continue" button that appears later) can be driven by a
// clock the tests move by hand.

#include <chrono>
#include <functional>
#include <memory>

namespace lectorio {

class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    // Restarts: a pending call is dropped and onFire runs once after delay.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> onFire) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    // Until it fires; zero when it is not active.
    [[nodiscard]] virtual std::chrono::milliseconds remaining() const = 0;
};

// Makes the timers of one owner; destroying a timer cancels it.
using OneShotTimers = std::function<std::unique_ptr<OneShotTimer>()>;

// Timers on the Qt event loop.
[[nodiscard]] OneShotTimers eventLoopTimers();

} // namespace lectorio
