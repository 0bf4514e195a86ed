#pragma once

// Qt's animation clock moved by hand while one of these lives: every
// AnimationController (and any Qt animation) of the thread advances only on
// advance(), so a test reads a motion at its start, middle and end.

#include <QAbstractAnimation>
#include <QCoreApplication>

#include <chrono>

namespace lectorio::test {

class ManualAnimationClock final : public QAnimationDriver {
public:
    ManualAnimationClock() { install(); }
    ~ManualAnimationClock() override { uninstall(); }

    // Qt counts from each start of the clock, which stops whenever no animation runs.
    [[nodiscard]] qint64 elapsed() const override { return isRunning() ? _now - _startedAt : 0; }

    void advance(std::chrono::milliseconds by)
    {
        settle();
        _now += by.count();
        QAnimationDriver::advance();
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

    qint64 _now = 0;
    qint64 _startedAt = 0;
};

} // namespace lectorio::test
