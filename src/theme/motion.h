#pragma once

#include <QEasingCurve>

namespace lectorio {

// The named easing curves, as cubic Bezier control points.
[[nodiscard]] QEasingCurve cubicBezier(double x1, double y1, double x2, double y2);
[[nodiscard]] QEasingCurve easeInCurve();
[[nodiscard]] QEasingCurve easeOutCurve();
[[nodiscard]] QEasingCurve easeOutCubicCurve();
[[nodiscard]] QEasingCurve easeInOutCubicCurve();
[[nodiscard]] QEasingCurve easeOutBackCurve();
[[nodiscard]] QEasingCurve easeInOutCurve();
[[nodiscard]] QEasingCurve easeInCubicCurve();
// The standard elastic ease-out: amplitude 1, period 0.4; overshoots, then settles.
[[nodiscard]] QEasingCurve elasticOutCurve();
// The toolkit's standard easing (0.4, 0, 0.2, 1) and its ease (0.25, 0.1, 0.25, 1).
[[nodiscard]] QEasingCurve standardEasingCurve();
[[nodiscard]] QEasingCurve easeCurve();

} // namespace lectorio
