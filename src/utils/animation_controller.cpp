#include "utils/animation_controller.h"

#include "utils/seen_watch.h"

#include <QSet>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

QSet<const AnimationController *> &liveControllers()
{
    static QSet<const AnimationController *> controllers;
    return controllers;
}

} // namespace

AnimationController::AnimationController(std::chrono::milliseconds duration, QObject *owner, Bounds bounds)
    : QObject(owner), _animation(new QVariantAnimation(this)), _duration(duration), _bounds(bounds)
{
    // Setting key values on a stopped animation recomputes its value: only a
    // running one moves ours.
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (_animation->state() == QAbstractAnimation::Running && !_restarting && (!_repeating || repeatFrameDue()))
            assign(value.toDouble());
    });
    // Land exactly on the end, whatever the last frame's interpolation gave.
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        if (!_repeating)
            assign(_target);
    });
    liveControllers().insert(this);
}

AnimationController::~AnimationController() { liveControllers().remove(this); }

int AnimationController::runsInProgress()
{
    const QSet<const AnimationController *> &controllers = liveControllers();
    return int(std::count_if(controllers.cbegin(), controllers.cend(), [](const AnimationController *controller) {
        return controller->isAnimating() && !controller->isRepeating();
    }));
}

bool AnimationController::isAnimating() const { return _animation->state() != QAbstractAnimation::Stopped; }

bool AnimationController::isResting() const { return _animation->state() == QAbstractAnimation::Paused; }

void AnimationController::setDuration(std::chrono::milliseconds duration)
{
    const bool wasRepeating = isRepeating();
    _duration = duration;
    if (wasRepeating)
        repeat(_repeatReverse);
}

void AnimationController::setValue(double value)
{
    stop();
    assign(bounded(value));
}

void AnimationController::forward()
{
    const auto ms = int(std::lround(double(_duration.count()) * std::abs(1.0 - _value)));
    startRun(1.0, ms, QEasingCurve::Linear);
}

void AnimationController::reverse()
{
    const auto ms = int(std::lround(double(_duration.count()) * std::abs(_value)));
    startRun(0.0, ms, QEasingCurve::Linear);
}

void AnimationController::animateTo(double target, std::chrono::milliseconds duration, const QEasingCurve &curve)
{
    startRun(bounded(target), int(duration.count()), curve);
}

void AnimationController::repeat(bool reverse)
{
    stop();
    if (!_watched) {
        _watched = true;
        watchSeen(*this, [this](bool seen) { setSeen(seen); });
    }
    const double from = std::clamp(_value, 0.0, 1.0);
    const int period = int(std::max<std::chrono::milliseconds::rep>(1, _duration.count()));
    _repeating = true;
    _repeatReverse = reverse;
    _repeatFrameAt = -1;
    _target = 1.0;
    _runDuration = _duration;
    _runCurve = QEasingCurve(QEasingCurve::Linear);
    _animation->setEasingCurve(QEasingCurve::Linear);
    if (reverse)
        _animation->setKeyValues({{0.0, 0.0}, {0.5, 1.0}, {1.0, 0.0}});
    else
        _animation->setKeyValues({{0.0, 0.0}, {1.0, 1.0}});
    _animation->setDuration(reverse ? 2 * period : period);
    _animation->setLoopCount(-1);
    // Resume from the current value rather than from 0, without a frame at 0 between.
    _restarting = true;
    _animation->start();
    _restarting = false;
    _animation->setCurrentTime(int(std::lround(from * period)));
    if (!_seen)
        _animation->pause();
}

// A repeat is drawn at most 30 times a second, a loop that plays while the
// user does nothing: its value is taken from the clock's time at each frame
// shown, so its timing holds. A tick counts as the next frame from 30 ms on,
// so that a 60 Hz clock's jitter does not drop it to 20.
bool AnimationController::repeatFrameDue()
{
    constexpr qint64 kFrameMs = 30;
    const qint64 now = qint64(_animation->currentLoop()) * _animation->duration() + _animation->currentTime();
    if (_repeatFrameAt >= 0 && now >= _repeatFrameAt && now - _repeatFrameAt < kFrameMs)
        return false;
    _repeatFrameAt = now;
    return true;
}

void AnimationController::setSeen(bool seen)
{
    _seen = seen;
    if (!_repeating)
        return;
    if (!seen && _animation->state() == QAbstractAnimation::Running)
        _animation->pause();
    else if (seen && _animation->state() == QAbstractAnimation::Paused)
        _animation->resume();
}

void AnimationController::stop()
{
    _animation->stop();
    _repeating = false;
}

void AnimationController::startRun(double target, int durationMs, const QEasingCurve &curve)
{
    stop();
    _target = target;
    _runDuration = std::chrono::milliseconds(std::max(0, durationMs));
    _runCurve = curve;
    if (durationMs <= 0 || target == _value) {
        assign(target);
        return;
    }
    _animation->setKeyValues({{0.0, _value}, {1.0, target}});
    _animation->setEasingCurve(curve);
    _animation->setDuration(durationMs);
    _animation->setLoopCount(1);
    _animation->start();
}

void AnimationController::assign(double value)
{
    if (value == _value)
        return;
    _value = value;
    Q_EMIT valueChanged(value);
}

double AnimationController::bounded(double value) const
{
    return _bounds == Bounds::unit ? std::clamp(value, 0.0, 1.0) : value;
}

} // namespace lectorio
