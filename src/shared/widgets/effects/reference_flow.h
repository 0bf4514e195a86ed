#pragma once

// The flow marks of a reference link at a moment of its animation, shared by
// every picture that joins passages: marks travel from the tail to the head.

#include <QColor>
#include <QPointF>

class QPainter;

namespace lectorio {

// Three dashes with a glow, out of step by a third of the cycle; no line.
void drawReferenceFlowEdge(QPainter &painter, const QColor &colour, QPointF head, QPointF tail, double progress,
                           double phase, double intensity = 1);
// One dot with a halo, brightest half-way; nothing for points at most 1 apart.
void drawReferenceFlowDot(QPainter &painter, const QColor &colour, QPointF head, QPointF tail, double progress,
                          double phase, double intensity = 1);
// How far along (0..1) the dot is, and its fade (0: not drawn).
struct ReferenceFlowDotAt final {
    double along = 0;
    double fade = 0;
};
[[nodiscard]] ReferenceFlowDotAt referenceFlowDotAt(double progress, double phase);

} // namespace lectorio
