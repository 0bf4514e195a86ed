#pragma once

// The slot outline that grows while a slot is held, and the teaching hint
// that draws it around a slot with a fingertip pressing in from below.

#include <QPointF>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace lectorio {

class AnimationController;

// A rounded outline inset 3 px (radius 14), drawn from its start to
// `progress` of its length in the accent colour at 0.85 × opacity.
void paintSlotTrace(QPainter &painter, const QSizeF &size, double progress, double opacity);

// One frame of the hint at phase t (0..1) over a slot of the given size.
struct SwapHintFrame {
    double progress = 0; // of the outline
    double fade = 0;
    QPointF fingerCentre;
    double haloRadius = 0;
    double haloOpacity = 0;
    double tipRadius = 0;
    double tipOpacity = 0;
    double ringOpacity = 0;
};
[[nodiscard]] SwapHintFrame swapHintFrame(double t, const QSizeF &slot);
void paintSwapHint(QPainter &painter, const QSizeF &slot, double t);

// Loops the hint every 3.2 s over `slotRect` (in its own coordinates); one
// still frame at phase 0.45 while animations are disabled. Ignores pointers.
class NavSwapHint final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 3200;
    static constexpr double kStillPhase = 0.45;

    explicit NavSwapHint(QWidget *parent = nullptr);

    void setSlotRect(const QRectF &slot);
    [[nodiscard]] double phase() const;
    [[nodiscard]] AnimationController &clock() const { return *_c; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController *_c;
    QRectF _slot;
};

} // namespace lectorio
