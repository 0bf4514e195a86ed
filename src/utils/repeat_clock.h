#pragma once

// The clock every repeating AnimationController runs on. A repeat plays while
// the user does nothing, so it wakes the program only for the frames it shows:
// one timer, 30 frames a second, shows every repeat's frame at the same wake,
// apart from Qt's animation clock (60 a second while any other motion runs).
// Tests move it by hand (see tests/support/manual_animation_clock.h).

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace lectorio {

class RepeatClock final : public QObject {
public:
    using Time = std::chrono::milliseconds;
    static constexpr Time frameInterval{33};
    // A frame comes no sooner than this after a repeat's last one: a wake a
    // little early still shows it.
    static constexpr Time shortestFrame{30};

    static RepeatClock &instance();

    [[nodiscard]] Time now() const;
    // Calls `onFrame` with the clock's time at each frame from now until `member` leaves.
    void join(const QObject *member, std::function<void(Time now)> onFrame);
    void leave(const QObject *member);
    [[nodiscard]] bool isRunning() const { return _timer.isActive(); }

    // From here until setManual(false), time passes only through advance().
    void setManual(bool manual);
    void advance(Time by);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Member {
        const QObject *member;
        std::function<void(Time)> onFrame;
        std::optional<Time> shownAt;
    };

    RepeatClock();
    void showFrames();
    void runTimerWhileNeeded();

    std::vector<Member> _members;
    QElapsedTimer _wall;
    Time _offset{0};
    Time _manualNow{0};
    bool _manual = false;
    QBasicTimer _timer;
};

} // namespace lectorio
