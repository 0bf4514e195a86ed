/*
 * Moves a number over time in two ways: one-off runs to a target through a QVariantAnimation, and
 * endless repeats computed from the shared RepeatClock. Either start goes through stop() first, so
 * the two do not drive the value at once, and each change ends in assign(), which stores and
 * announces it. A repeat joins the clock only while seen and keeps its place in the cycle
 * otherwise.
 */
#include "utils/animation_controller.h"

#include "utils/repeat_clock.h"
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
        if (_animation->state() == QAbstractAnimation::Running)
            assign(value.toDouble());
    });
    // Land exactly on the end, whatever the last frame's interpolation gave.
    connect(_animation, &QVariantAnimation::finished, this, [this] { assign(_target); });
    liveControllers().insert(this);
}

AnimationController::~AnimationController()
{
    // The clock's callback captures this controller, so it has to go first.
    RepeatClock::instance().leave(this);
    liveControllers().remove(this);
}

int AnimationController::runsInProgress()
{
    const QSet<const AnimationController *> &controllers = liveControllers();
    return int(std::count_if(controllers.cbegin(), controllers.cend(), [](const AnimationController *controller) {
        // Repeats are left out, as they do not end by themselves.
        return controller->isAnimating() && !controller->isRepeating();
    }));
}

// A repeat runs on the clock and leaves _animation stopped, so it is tested by its flag; it counts
// even while unseen.
bool AnimationController::isAnimating() const { return _repeating || _animation->state() != QAbstractAnimation::Stopped; }

bool AnimationController::isResting() const { return _repeating && !_seen; }

void AnimationController::setDuration(std::chrono::milliseconds duration)
{
    const bool wasRepeating = isRepeating();
    _duration = duration;
    // Restarts from the current value with the new period; a one-off run under way keeps its old
    // length.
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
    // Time scales with the distance left: with a 300 ms duration, 0.75 to 1 takes 75 ms, and
    // reverse() from there 225 ms.
    const auto ms = int(std::lround(double(_duration.count()) * std::abs(1.0 - _value)));
    startRun(1.0, ms, QEasingCurve::Linear);
}

void AnimationController::reverse()
{
    const auto ms = int(std::lround(double(_duration.count()) * std::abs(_value)));
    startRun(0.0, ms, QEasingCurve::Linear);
}

// Takes the whole duration however short the way. Only the target is bounded: an overshooting
// curve can carry the value past 1.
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
    _repeating = true;
    _repeatReverse = reverse;
    _target = 1.0;
    _runDuration = _duration;
    _runCurve = QEasingCurve(QEasingCurve::Linear);
    // Resume from the current value rather than from 0, without a frame at 0 between.
    _repeatPlace = std::clamp(_value, 0.0, 1.0) * double(repeatPeriod());
    if (_seen)
        playRepeat();
}

// At least 1 ms, since showRepeatAt() divides by it.
qint64 AnimationController::repeatPeriod() const { return std::max<qint64>(1, _duration.count()); }

// Each frame shown takes its value from the clock's time, so the timing holds.
void AnimationController::playRepeat()
{
    RepeatClock &clock = RepeatClock::instance();
    // Sets the start back by the place reached: at clock time 5000 with place 400 the start is
    // 4600, so frames go on from 400.
    _repeatStart = double(clock.now().count()) - _repeatPlace;
    clock.join(this, [this](RepeatClock::Time now) { showRepeatAt(double(now.count()) - _repeatStart); });
}

void AnimationController::restRepeat()
{
    RepeatClock &clock = RepeatClock::instance();
    // Keeps the place, so time spent unseen does not count.
    _repeatPlace = double(clock.now().count()) - _repeatStart;
    clock.leave(this);
}

void AnimationController::showRepeatAt(double elapsedMs)
{
    const auto period = double(repeatPeriod());
    const double cycle = _repeatReverse ? 2 * period : period;
    // With a 1000 ms period, 1300 ms gives 0.3; in reverse mode the cycle is 2000 ms, the place
    // 1.3, and the value folds back to 0.7.
    const double place = std::fmod(std::max(0.0, elapsedMs), cycle) / period;
    assign(place <= 1.0 ? place : 2.0 - place);
}

void AnimationController::setSeen(bool seen)
{
    if (seen == _seen)
        return;
    _seen = seen;
    if (!_repeating)
        return;
    if (seen)
        playRepeat();
    else
        restRepeat();
}

void AnimationController::stop()
{
    // Stopping early does not emit finished(), so the value stays where it is instead of jumping
    // to _target.
    _animation->stop();
    if (_repeating)
        RepeatClock::instance().leave(this);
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
    // Stored before the signal, so slots run with the new value in place.
    _value = value;
    Q_EMIT valueChanged(value);
}

double AnimationController::bounded(double value) const
{
    return _bounds == Bounds::unit ? std::clamp(value, 0.0, 1.0) : value;
}

} // namespace lectorio
