#pragma once

// A number of a living scene that moves over scene time: eased from one value
// to a target, retargeted in mid-move without a jump.

#include "features/living_scene/application/easing_curve.h"

#include <optional>

namespace lectorio {

// Long enough ago that every move started then is over at any clock time.
inline constexpr double kSceneLongAgo = -1'000'000'000;

struct TimedValue final {
    double from = 0;
    double to = 0;
    double start = kSceneLongAgo;
    double duration = 0;
    double delay = 0;
    EasingCurve curve = kLinearCurve;

    [[nodiscard]] static TimedValue rest(double value) { return {value, value}; }

    [[nodiscard]] double at(double t) const;
    // A move from the value shown at now to target; one already heading there
    // stays as it is. Without a delay the present one is kept.
    [[nodiscard]] TimedValue retarget(const EasingCurve &curve, double target, double duration, double now,
                                      std::optional<double> delay = std::nullopt) const;
    // When the move is over.
    [[nodiscard]] double endTime() const { return duration > 0 ? start + delay + duration : start; }

    friend bool operator==(const TimedValue &, const TimedValue &) = default;
};

// The view's writable scene clock, in seconds.
struct MutableSceneClock final {
    double now = 0;
};

} // namespace lectorio
