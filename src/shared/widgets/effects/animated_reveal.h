/*
 * Scales both the opacity and the height it asks for by one eased fraction, while the child keeps
 * its full height and is clipped at the bottom. The first show event schedules the run, and each
 * controller value then updates the effect and the geometry.
 */
#pragma once

// Fades a block in while it unfolds downward, after an optional delay.

#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;
class SurfaceEffect;

class AnimatedReveal final : public QWidget {
    Q_OBJECT
public:
    AnimatedReveal(QWidget *child, std::chrono::milliseconds delay, std::chrono::milliseconds duration,
                   QWidget *parent = nullptr);

    // The shown fraction: ease-out-cubic of the animation value.
    [[nodiscard]] double revealed() const;
    [[nodiscard]] bool hasStarted() const { return _started; }

    // The child's hint with its height scaled and rounded up: 101 at a fraction of 0.5 gives 51.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void start();
    void placeChild();
    [[nodiscard]] int childHeightAt(int width) const;

    QWidget *_child;
    std::chrono::milliseconds _delay;
    AnimationController *_controller;
    SurfaceEffect *_fade;
    bool _started = false;
    // Set at the first show, so later shows do not schedule again; _started follows only when the
    // run begins, after the delay.
    bool _scheduled = false;
};

} // namespace lectorio
