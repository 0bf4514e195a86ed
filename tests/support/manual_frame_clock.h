/*
 * Holds a time that starts at zero and moves only when told to, and hands out functions that read
 * it.
 */
#pragma once

// A frame clock the test moves by hand, for FrameTicker::useManualTicks.

#include "utils/frame_ticker.h"

#include <chrono>
#include <memory>

namespace lectorio::test {

class ManualFrameClock {
public:
    [[nodiscard]] FrameTicker::Clock clock() const
    {
        // Captures the shared value, not this object, so clocks given out earlier see later
        // advances and stay valid after it is gone.
        return [now = _now] { return *now; };
    }
    void advance(std::chrono::nanoseconds by) { *_now += by; }
    void advanceSeconds(double seconds)
    {
        advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
    }

private:
    std::shared_ptr<std::chrono::nanoseconds> _now = std::make_shared<std::chrono::nanoseconds>(0);
};

} // namespace lectorio::test
