#pragma once

// The animation clock of a 3D view: calls its tick about 60 times a second
// with the time since it was started, until the view stops it. Tests hand in
// a clock of their own and tick by hand, so no timer runs. It rests while
// what it draws cannot be seen (see seen_watch.h): the time spent resting is
// left out of the elapsed time, so the view goes on from where it was.

#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

namespace lectorio {

class FrameTicker final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::nanoseconds()>; // any monotonic time
    static constexpr std::chrono::milliseconds interval{16};

    explicit FrameTicker(std::function<void(double elapsedSeconds)> onTick, QObject *parent = nullptr);

    // From now on the time comes from `clock` and ticks only from tick().
    void useManualTicks(Clock clock);

    // Restarts the elapsed time at zero; does nothing while running.
    void start();
    void stop();
    [[nodiscard]] bool isRunning() const { return _running; }
    [[nodiscard]] bool isResting() const { return _running && !_seen; }
    [[nodiscard]] bool ticksManually() const { return _timer == nullptr; }
    // One tick now, while running.
    void tick();

private:
    void setSeen(bool seen);

    std::function<void(double)> _onTick;
    Clock _clock;
    QTimer *_timer = nullptr; // none with manual ticks
    std::chrono::nanoseconds _startedAt{0};
    std::chrono::nanoseconds _restingSince{0};
    bool _running = false;
    bool _seen = true;
    bool _watched = false;
};

} // namespace lectorio
