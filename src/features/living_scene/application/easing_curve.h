#pragma once

// Easing curves of the living scenes: the identity, or a cubic Bézier from
// (0, 0) to (1, 1) evaluated as a CSS timing function.

namespace lectorio {

struct EasingCurve final {
    bool linear = true;
    double x1 = 0;
    double y1 = 0;
    double x2 = 1;
    double y2 = 1;

    [[nodiscard]] static constexpr EasingCurve cubic(double x1, double y1, double x2, double y2)
    {
        return {false, x1, y1, x2, y2};
    }

    // Eased progress for progress p: the y of the Bézier parameter whose x is p.
    [[nodiscard]] double operator()(double p) const;

    friend bool operator==(const EasingCurve &, const EasingCurve &) = default;
};

inline constexpr EasingCurve kLinearCurve{};
inline constexpr EasingCurve kEaseCurve = EasingCurve::cubic(0.25, 0.1, 0.25, 1.0);
inline constexpr EasingCurve kEaseInOutCurve = EasingCurve::cubic(0.42, 0, 0.58, 1.0);
// Overshoots its end: for things that grow.
inline constexpr EasingCurve kGrowCurve = EasingCurve::cubic(0.2, 0.9, 0.25, 1.12);
inline constexpr EasingCurve kUnrollCurve = EasingCurve::cubic(0.3, 0.7, 0.2, 1.0);

} // namespace lectorio
