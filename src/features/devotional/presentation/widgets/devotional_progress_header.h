#pragma once

// "Today's Progress" with its percentage over a bar whose fill carries
// slowly drifting diagonal stripes.

#include "shared/widgets/effects/direct_frames.h"

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

namespace lectorio {

class AnimationController;

class DevotionalProgressHeader final : public QWidget {
    Q_OBJECT
public:
    DevotionalProgressHeader(int done, int total, QWidget *parent = nullptr);

    // done ÷ total, 0 for no total; not clamped.
    [[nodiscard]] static double fraction(int done, int total);
};

// The bar: the drawn share eases to the value, the stripes' phase repeats
// every 2400 ms for as long as the bar exists.
class DevotionalProgressBar final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalProgressBar(double value, QWidget *parent = nullptr);

    void setValue(double value);
    [[nodiscard]] double drawnProgress() const;
    [[nodiscard]] AnimationController &phase() const { return *_phase; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawStripes(QPainter &painter) const;

    AnimationController *_phase;
    AnimationController *_progress;
    DirectFrames _frames{*this};
};

// The track, the fill and its stripes for a box, at a progress and phase.
struct DevotionalStripePainter {
    double progress = 0;
    double phase = 0;
    QColor fill;
    QColor track;

    static constexpr double kPeriod = 26;
    static constexpr double kStripeWidth = 9;

    void paint(QPainter &painter, const QSizeF &size) const;
    // The light stripes' shapes, then the dark ones', as paint draws them.
    [[nodiscard]] QList<QPolygonF> lightStripes(const QSizeF &size) const;
    [[nodiscard]] QList<QPolygonF> darkStripes(const QSizeF &size) const;
    [[nodiscard]] bool shouldRepaint(const DevotionalStripePainter &old) const;
    friend bool operator==(const DevotionalStripePainter &, const DevotionalStripePainter &) = default;
};

} // namespace lectorio
