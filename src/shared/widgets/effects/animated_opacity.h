#pragma once

// Shows its child at an opacity that glides to each new target.

#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;
class SurfaceEffect;

class AnimatedOpacity final : public QWidget {
    Q_OBJECT
public:
    AnimatedOpacity(QWidget *child, double opacity, std::chrono::milliseconds duration, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *child() const { return _child; }
    // The opacity it is heading for, and the one shown now.
    [[nodiscard]] double target() const { return _target; }
    [[nodiscard]] double opacity() const;
    void setOpacity(double opacity);

private:
    QWidget *_child;
    SurfaceEffect *_effect;
    AnimationController *_value;
    std::chrono::milliseconds _duration;
    double _target;
};

} // namespace lectorio
