#pragma once

// A frame whose rounded outline is a turning sweep gradient, with an
// optional soft glow and a plain outline beneath it. The ring is drawn by a
// layer in front of the framed content (beside the frame when the glow reaches
// past it) from pictures kept while its size holds: a tick only tints them
// with the turned gradient and repaints the band they cover.

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

// 25 hues around the circle, first and last the same, each darkened until
// its luminance is at most 0.5 so that white text stays legible on it.
[[nodiscard]] QList<QColor> rainbowRingColors();

// A sweep gradient clockwise from 3 o'clock through the colours, turned
// clockwise by `turns` (Qt's conical gradient runs the other way).
[[nodiscard]] QConicalGradient clockwiseSweep(const QPointF &centre, const QList<QColor> &colours, double turns);

class GradientBorderPainter final {
public:
    QList<QColor> colors;
    double progress = 0; // turns
    double radius = 0;
    double strokeWidth = 1;
    double glow = 0;
    std::optional<QColor> outlineColor;

    // How far the glow reaches past the frame (1 px of smoothing without one).
    [[nodiscard]] int reach() const;
    [[nodiscard]] bool shouldRepaint(const GradientBorderPainter &old) const;
};

struct AnimatedGradientBorderOptions {
    double radius = 12;
    double strokeWidth = 1.5;
    double glow = 0;
    std::optional<QColor> outlineColor;
    std::optional<QList<QColor>> colors; // primary and accent when absent
    std::chrono::milliseconds duration{3600};
    bool active = true;
};

class AnimatedGradientBorder final : public QWidget {
    Q_OBJECT
public:
    AnimatedGradientBorder(QWidget *child, AnimatedGradientBorderOptions options, QWidget *parent = nullptr);
    ~AnimatedGradientBorder() override;

    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return _options.active; }
    [[nodiscard]] bool isSpinning() const;
    [[nodiscard]] QWidget *child() const { return _child; }
    // What the ring draws now.
    [[nodiscard]] GradientBorderPainter currentPainter() const;
    // The widget that draws the ring, and the part of it a turn repaints.
    [[nodiscard]] QWidget *ringLayer() const;
    [[nodiscard]] QRegion turnRegion() const;
    // How often the ring's kept pictures (outline, coverage, the sweep's colours) were made: once per size and look.
    [[nodiscard]] int picturesDrawn() const;

protected:
    bool event(QEvent *event) override;

private:
    void placeRing();

    // Spins while active and animations are allowed; re-decided when either changes.
    std::function<void()> _syncSpin;

    QWidget *_child;
    AnimatedGradientBorderOptions _options;
    AnimationController *_spin = nullptr;
    QPointer<class GradientRingLayer> _ring;
};

} // namespace lectorio
