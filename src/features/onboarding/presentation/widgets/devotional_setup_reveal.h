#pragma once

// Brings a block of the set-up questions in: after a delay it fades up from
// 18 px below its place, and with the pop it also grows from 70 %.

#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;
class SurfaceEffect;

class DevotionalSetupReveal final : public QWidget {
    Q_OBJECT
public:
    DevotionalSetupReveal(QWidget *child, std::chrono::milliseconds delay, std::chrono::milliseconds duration,
                          bool pop = false, QWidget *parent = nullptr);

    // The animation's progress, 0..1.
    [[nodiscard]] double progress() const;
    [[nodiscard]] bool hasStarted() const { return _started; }
    [[nodiscard]] SurfaceEffect *effect() const { return _effect; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void apply(double progress);

    std::chrono::milliseconds _delay;
    bool _pop;
    AnimationController *_controller;
    SurfaceEffect *_effect;
    bool _started = false;
    bool _scheduled = false;
};

} // namespace lectorio
