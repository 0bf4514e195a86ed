/*
 * Builds easing curves, nearly all as one cubic Bezier segment from two control points; the
 * elastic one uses Qt's own type.
 */
#include "theme/motion.h"

namespace lectorio {

// Qt starts the spline at (0, 0) and the segment ends at (1, 1), so callers give only the two
// handles.
QEasingCurve cubicBezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

QEasingCurve easeInCurve() { return cubicBezier(0.42, 0, 1, 1); }
QEasingCurve easeOutCurve() { return cubicBezier(0, 0, 0.58, 1); }
QEasingCurve easeOutCubicCurve() { return cubicBezier(0.215, 0.61, 0.355, 1); }
QEasingCurve easeInOutCubicCurve() { return cubicBezier(0.645, 0.045, 0.355, 1); }
// The second handle's y of 1.275 carries the curve past 1 before it settles.
QEasingCurve easeOutBackCurve() { return cubicBezier(0.175, 0.885, 0.32, 1.275); }
QEasingCurve easeInOutCurve() { return cubicBezier(0.42, 0, 0.58, 1); }
QEasingCurve easeInCubicCurve() { return cubicBezier(0.55, 0.055, 0.675, 0.19); }

QEasingCurve elasticOutCurve()
{
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setAmplitude(1.0);
    curve.setPeriod(0.4);
    return curve;
}

QEasingCurve standardEasingCurve() { return cubicBezier(0.4, 0, 0.2, 1); }
QEasingCurve easeCurve() { return cubicBezier(0.25, 0.1, 0.25, 1); }

} // namespace lectorio
