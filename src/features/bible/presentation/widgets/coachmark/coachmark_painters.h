#pragma once

// The coachmark's two drawings: the scrim with its lit, glowing hole, and
// the curved arrow under it. Each says when a new one must be drawn again.

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace lectorio {

struct CoachmarkScrimPainter {
    QRectF hole;
    QColor color;

    // Black at 0.74 everywhere but the hole grown by 10 (corners 26), a
    // blurred 8-wide glow and a 2.5-wide gradient outline around it.
    void paint(QPainter &painter, const QSizeF &size) const;
    [[nodiscard]] bool shouldRepaint(const CoachmarkScrimPainter &previous) const
    {
        return hole != previous.hole || color != previous.color;
    }
};

struct CurvedArrowPainter {
    QColor color;

    // Shaft and head, each as glow, edge and core strokes.
    void paint(QPainter &painter, const QSizeF &size) const;
    [[nodiscard]] bool shouldRepaint(const CurvedArrowPainter &previous) const { return color != previous.color; }
};

} // namespace lectorio
