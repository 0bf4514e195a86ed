/*
 * Places marks on the segment between two points from a progress value and a phase, both counted
 * in cycles, and keeps no state between calls. Their sum is wrapped to 0..1, which gives both the
 * position from tail to head and the input of the fade. The painter's own state is restored after
 * drawing.
 */
#include "shared/widgets/effects/reference_flow.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

QColor referenceFlowAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

// fmod keeps the sign of its input, so a negative result is moved up by one: -0.25 gives 0.75.
double referenceFlowCycle(double value)
{
    const double m = std::fmod(value, 1.0);
    return m < 0 ? m + 1 : m;
}

} // namespace

ReferenceFlowDotAt referenceFlowDotAt(double progress, double phase)
{
    const double m = referenceFlowCycle(progress + phase);
    // The fade is a triangle over the cycle: 0 at either end, 0.5 at m = 0.25 and 1 at m = 0.5.
    return {.along = m, .fade = std::clamp(1 - 2 * std::abs(m - 0.5), 0.0, 1.0)};
}

void drawReferenceFlowEdge(QPainter &painter, const QColor &colour, QPointF head, QPointF tail, double progress,
                           double phase, double intensity)
{
    const QPointF d = head - tail;
    const double length = std::hypot(d.x(), d.y());
    // Points this close give no usable direction, and a zero length would be a division by zero
    // below.
    if (length <= 1)
        return;
    const QPointF u = d / length;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const double offset : {0.0, 0.34, 0.68}) {
        const double m = referenceFlowCycle(progress + phase + offset);
        if (m < 0.08 || m > 0.94)
            continue;
        const QPointF p = tail + d * m;
        // At intensity 1 this gives 0.98 half-way (1.35 clamped) and 0.71 at m = 0.1; the floor of
        // 0.25 matters only at low intensities.
        const double a = std::clamp((1 - 1.6 * std::abs(m - 0.5) + 0.35) * intensity, 0.25, 0.98);
        QPen dash(referenceFlowAlpha(colour, a), 3 * intensity);
        dash.setCapStyle(Qt::RoundCap);
        painter.setPen(dash);
        painter.drawLine(p - 8 * u, p + 8 * u);
        painter.setPen(Qt::NoPen);
        painter.setBrush(referenceFlowAlpha(colour, 0.3 * a));
        painter.drawEllipse(p, 3.2 * intensity, 3.2 * intensity);
    }
    painter.restore();
}

void drawReferenceFlowDot(QPainter &painter, const QColor &colour, QPointF head, QPointF tail, double progress,
                          double phase, double intensity)
{
    const QPointF d = head - tail;
    if (std::hypot(d.x(), d.y()) <= 1)
        return;
    const ReferenceFlowDotAt at = referenceFlowDotAt(progress, phase);
    if (at.fade <= 0)
        return;
    const QPointF p = tail + d * at.along;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(referenceFlowAlpha(colour, 0.16 * at.fade * intensity));
    painter.drawEllipse(p, 6 * intensity, 6 * intensity);
    painter.setBrush(referenceFlowAlpha(colour, 0.9 * at.fade * intensity));
    painter.drawEllipse(p, 2.6 * intensity, 2.6 * intensity);
    painter.restore();
}

} // namespace lectorio
