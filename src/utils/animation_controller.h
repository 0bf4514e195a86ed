#pragma once

// A 0..1 animation value that runs forward or in reverse over a fixed full
// duration, or follows a gesture when set directly. Runs on Qt's one
// animation clock; owned by the view that drives it.

#include <QObject>

#include <chrono>

class QVariantAnimation;

namespace lectorio {

class AnimationController final : public QObject {
    Q_OBJECT
public:
    AnimationController(std::chrono::milliseconds duration, QObject *owner);

    [[nodiscard]] double value() const { return _value; }
    [[nodiscard]] std::chrono::milliseconds duration() const { return _duration; }
    [[nodiscard]] bool isAnimating() const;

    // Stops any run and jumps to the value, clamped to 0..1.
    void setValue(double value);
    // Run to 1 (forward) or 0 (reverse) over the remaining part of the duration.
    void forward();
    void reverse();
    void stop();

Q_SIGNALS:
    void valueChanged(double value);

private:
    void animateTo(double target);
    void assign(double value);

    QVariantAnimation *_animation;
    std::chrono::milliseconds _duration;
    double _value = 0.0;
};

} // namespace lectorio
