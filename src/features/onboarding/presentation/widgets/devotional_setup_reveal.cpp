/*
 * Wraps a child in a graphics effect and plays its entrance once, when the widget is first shown
 * and its delay has passed. The controller's progress goes to apply, which turns it into opacity,
 * offset and scale.
 */
#include "features/onboarding/presentation/widgets/devotional_setup_reveal.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/layout/box_layouts.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kRevealDrop = 18.0;
constexpr double kPopFrom = 0.7;

} // namespace

DevotionalSetupReveal::DevotionalSetupReveal(QWidget *child, std::chrono::milliseconds delay,
                                             std::chrono::milliseconds duration, bool pop, QWidget *parent)
    : QWidget(parent), _delay(delay), _pop(pop), _controller(new AnimationController(duration, this)),
      _effect(new SurfaceEffect(this))
{
    auto *layout = flushColumn(this);
    layout->addWidget(child);
    setGraphicsEffect(_effect);
    connect(_controller, &AnimationController::valueChanged, this, &DevotionalSetupReveal::apply);
    // Without animations the block counts as started and finished, so showEvent leaves it alone.
    if (MotionPreference::instance().animationsDisabled()) {
        _started = true;
        _controller->setValue(1);
    }
    // Sets the starting look explicitly, so the child is already transparent before its first
    // show.
    apply(_controller->value());
}

double DevotionalSetupReveal::progress() const { return _controller->value(); }

void DevotionalSetupReveal::showEvent(QShowEvent *)
{
    // Show events repeat: a block that has played stays in place, and one still waiting gets no
    // second timer.
    if (_started || _scheduled)
        return;
    if (_delay.count() <= 0) {
        start();
        return;
    }
    _scheduled = true;
    QPointer<DevotionalSetupReveal> self(this);
    QTimer::singleShot(_delay, this, [self] {
        // A page swiped away before its turn starts when it is shown again.
        if (!self)
            return;
        // Cleared even if the block is hidden now, so the next show can wait out the full delay
        // again.
        self->_scheduled = false;
        if (self->isVisible())
            self->start();
    });
}

void DevotionalSetupReveal::start()
{
    _started = true;
    _controller->forward();
}

// At progress 0.5 OutCubic gives 0.875: opacity 0.875 and 18 × 0.125 = 2.25 px left to rise. The
// pop uses OutBack and so grows slightly past full size before settling.
void DevotionalSetupReveal::apply(double progress)
{
    const double t = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress);
    _effect->setOpacity(t);
    _effect->setTranslation(QPointF(0, (1.0 - t) * kRevealDrop));
    _effect->setScale(_pop ? kPopFrom + (1.0 - kPopFrom) * QEasingCurve(QEasingCurve::OutBack).valueForProgress(progress)
                           : 1.0);
}

} // namespace lectorio
