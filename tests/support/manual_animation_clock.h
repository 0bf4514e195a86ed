#pragma once

// Qt's animation clock and the repeats' clock moved by hand while one of these
// lives: every AnimationController (and any Qt animation) of the thread
// advances only on advance(), so a test reads a motion at its start, middle and end.

#include "utils/repeat_clock.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QVariantAnimation>

#include <chrono>

namespace lectorio::test {

class ManualAnimationClock final : public QAnimationDriver {
public:
    ManualAnimationClock()
    {
        install();
        RepeatClock::instance().setManual(true);
        // Qt starts a clock at the wall clock's time and lets an animation
        // started then take the time since the last wall-clock frame (up to
        // 50 ms) as its first step. A step here takes that gap, and a run kept
        // going holds the clock, so that it never falls back to the wall clock.
        // (A leaf animation: Qt times pauses alone on a wall-clock timer.)
        _holdsTheClock.setDuration(1000);
        _holdsTheClock.setStartValue(0.0);
        _holdsTheClock.setEndValue(1.0);
        _holdsTheClock.setLoopCount(-1);
        _holdsTheClock.start();
        advance(std::chrono::milliseconds(0));
    }
    ~ManualAnimationClock() override
    {
        _holdsTheClock.stop();
        uninstall();
        RepeatClock::instance().setManual(false);
    }

    // Qt counts from each start of the clock, which stops whenever no animation runs.
    [[nodiscard]] qint64 elapsed() const override { return isRunning() ? _now - _startedAt : 0; }

    void advance(std::chrono::milliseconds by)
    {
        settle();
        _now += by.count();
        QAnimationDriver::advance();
        RepeatClock::instance().advance(by);
        settle();
    }

protected:
    void start() override
    {
        _startedAt = _now;
        QAnimationDriver::start();
    }

private:
    // An animation just started reaches the clock through two queued calls
    // (its timer's start, then the clock's); layouts follow through the loop too.
    static void settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }

    QVariantAnimation _holdsTheClock;
    qint64 _now = 0;
    qint64 _startedAt = 0;
};

} // namespace lectorio::test
