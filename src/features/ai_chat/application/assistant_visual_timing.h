#pragma once

// The timing rules of the assistant's animated pieces, apart from painting:
// the aura's frame-rate cap, the connector's lit dots and the ghost pill's
// breathing.

#include <chrono>

namespace lectorio {

// Accepts a frame only once 1,000,000 / fps microseconds passed since the
// last accepted one; while none was accepted yet, every frame is.
class AuraFrameClock final {
public:
    explicit AuraFrameClock(int maxFps) : _interval(1'000'000 / (maxFps < 1 ? 1 : maxFps)) {}

    bool accept(std::chrono::microseconds elapsed);
    [[nodiscard]] double seconds() const { return double(_last.count()) / 1e6; }
    [[nodiscard]] std::chrono::microseconds interval() const { return _interval; }

private:
    std::chrono::microseconds _interval;
    std::chrono::microseconds _last{0};
};

// Dot 1..5 of the connector is lit once the progress reaches its fifth.
[[nodiscard]] bool connectorDotLit(double progress, int dot);
[[nodiscard]] bool connectorArrowShown(double progress);

// The overlay's connector fills by 62 % of the eased time; the badge after it.
[[nodiscard]] double connectionConnectorProgress(double easedTime);
[[nodiscard]] double connectionBadgeReveal(double easedTime);

// Between 0.35 and 0.70 along a triangle wave of the pulse shifted by the phase.
[[nodiscard]] double ghostPillOpacity(double pulse, double phase);

} // namespace lectorio
