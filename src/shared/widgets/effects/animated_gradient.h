#pragma once

// A box whose linear gradient sways from one diagonal to the other and back
// over 14 s each way; still, top-left to bottom-right, when animations are off.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <utility>

namespace lectorio {

class AnimationController;

class AnimatedGradient : public QWidget {
    Q_OBJECT
public:
    explicit AnimatedGradient(QList<QColor> colors, QWidget *child = nullptr, QWidget *parent = nullptr);

    void setColors(QList<QColor> colors);
    // Rounds the painted gradient's corners (0: a plain rectangle).
    void setCornerRadius(double radius);
    [[nodiscard]] const QList<QColor> &colors() const { return _colors; }
    // The gradient's begin and end as fractions of the box, as drawn now.
    [[nodiscard]] std::pair<QPointF, QPointF> gradientAxis() const;
    [[nodiscard]] bool isSwaying() const;
    // The sway's value, 0..1 (stepped directly by tests and benchmarks).
    [[nodiscard]] AnimationController &controller() const { return *_controller; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> _colors;
    AnimationController *_controller;
    double _cornerRadius = 0;
};

// The app-wide gradient behind every screen; nothing, taking no space,
// while the palette has no gradient of two or more colours.
class AnimatedGradientBackdrop final : public AnimatedGradient {
    Q_OBJECT
public:
    explicit AnimatedGradientBackdrop(QWidget *parent = nullptr);

    [[nodiscard]] bool showsGradient() const { return paletteHasGradient(); }
    [[nodiscard]] static bool paletteHasGradient();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void followPalette();
};

} // namespace lectorio
