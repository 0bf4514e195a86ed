#include "utils/animation_controller.h"

#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace lectorio {

AnimationController::AnimationController(std::chrono::milliseconds duration, QObject *owner)
    : QObject(owner), _animation(new QVariantAnimation(this)), _duration(duration)
{
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { assign(value.toDouble()); });
    // Land exactly on the end, whatever the last frame's interpolation gave.
    connect(_animation, &QVariantAnimation::finished, this, [this] { assign(_animation->endValue().toDouble()); });
}

bool AnimationController::isAnimating() const { return _animation->state() == QAbstractAnimation::Running; }

void AnimationController::setValue(double value)
{
    stop();
    assign(std::clamp(value, 0.0, 1.0));
}

void AnimationController::forward() { animateTo(1.0); }

void AnimationController::reverse() { animateTo(0.0); }

void AnimationController::stop() { _animation->stop(); }

void AnimationController::animateTo(double target)
{
    stop();
    const double distance = std::abs(target - _value);
    const auto duration = int(std::lround(double(_duration.count()) * distance));
    if (duration <= 0) {
        assign(target);
        return;
    }
    _animation->setStartValue(_value);
    _animation->setEndValue(target);
    _animation->setDuration(duration);
    _animation->start();
}

void AnimationController::assign(double value)
{
    if (value == _value)
        return;
    _value = value;
    Q_EMIT valueChanged(value);
}

} // namespace lectorio
