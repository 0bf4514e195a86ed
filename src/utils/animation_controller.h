#pragma once

// An animation value that runs forward or in reverse over a fixed full
// duration, follows a gesture when set directly, animates to any target with
// its own duration and curve, or repeats (0 → 1 again and again, or forward
// and back). Runs on Qt's one animation clock; owned by the view that drives it.
// A repeat rests while what it draws cannot be seen (see seen_watch.h) and
// goes on from the same place; it runs on the repeats' own clock, at 30 frames
// a second (see repeat_clock.h).

#include <QEasingCurve>
#include <QObject>

#include <chrono>

class QVariantAnimation;

namespace lectorio {

class AnimationController final : public QObject {
    Q_OBJECT
public:
    // unit keeps the value in 0..1; unbounded takes any target (a scale).
    enum class Bounds { unit, unbounded };

    AnimationController(std::chrono::milliseconds duration, QObject *owner, Bounds bounds = Bounds::unit);
    ~AnimationController() override;

    // Runs toward a target in progress anywhere in the program; repeats, which
    // never end, are not counted. Tests photograph a screen once there are none.
    [[nodiscard]] static int runsInProgress();

    [[nodiscard]] double value() const { return _value; }
    [[nodiscard]] std::chrono::milliseconds duration() const { return _duration; }
    [[nodiscard]] bool isAnimating() const;
    [[nodiscard]] bool isRepeating() const { return isAnimating() && _repeating; }
    // A repeat held where it is while unseen; it still counts as repeating.
    [[nodiscard]] bool isResting() const;
    // The end, length and curve of the run in progress (or of the last one).
    [[nodiscard]] double target() const { return _target; }
    [[nodiscard]] std::chrono::milliseconds runDuration() const { return _runDuration; }
    [[nodiscard]] const QEasingCurve &runCurve() const { return _runCurve; }

    // The length of one forward run and of one period of a repeat; a repeat
    // in progress continues from its place with the new period.
    void setDuration(std::chrono::milliseconds duration);
    // Stops any run and jumps to the value (clamped to 0..1 for unit bounds).
    void setValue(double value);
    // Run to 1 (forward) or 0 (reverse) over the remaining part of the duration.
    void forward();
    void reverse();
    // From the current value to the target over the given time along the
    // curve; a zero time jumps there at once.
    void animateTo(double target, std::chrono::milliseconds duration, const QEasingCurve &curve = QEasingCurve::Linear);
    // Repeats from the current value without end: 0 → 1, again from 0; with
    // reverse, 0 → 1 → 0 and so on, each way taking the duration.
    void repeat(bool reverse = false);
    // Stops where it is; repeat() resumes from there.
    void stop();

Q_SIGNALS:
    void valueChanged(double value);

private:
    void startRun(double target, int durationMs, const QEasingCurve &curve);
    void setSeen(bool seen);
    [[nodiscard]] qint64 repeatPeriod() const;
    void playRepeat();
    void restRepeat();
    void showRepeatAt(double elapsedMs);
    void assign(double value);
    [[nodiscard]] double bounded(double value) const;

    QVariantAnimation *_animation;
    std::chrono::milliseconds _duration;
    Bounds _bounds;
    double _value = 0.0;
    double _target = 0.0;
    std::chrono::milliseconds _runDuration{0};
    QEasingCurve _runCurve;
    bool _repeating = false;
    bool _repeatReverse = false;
    bool _seen = true;
    bool _watched = false;
    double _repeatStart = 0; // the repeat clock's time, in ms, at which the repeat stood at 0
    double _repeatPlace = 0; // where it stands into its cycle, in ms, while not on the clock
};

} // namespace lectorio
