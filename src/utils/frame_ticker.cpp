/*
 * Reports the seconds since start on each timer tick, leaving out the time spent unseen. The watch
 * set up by the first start drives setSeen, which pauses the timer and moves the start time.
 */
#include "utils/frame_ticker.h"

#include "utils/seen_watch.h"

#include <QElapsedTimer>
#include <QTimer>

namespace lectorio {

namespace {

std::chrono::nanoseconds monotonicNow()
{
    static QElapsedTimer since = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return std::chrono::nanoseconds(since.nsecsElapsed());
}

} // namespace

FrameTicker::FrameTicker(std::function<void(double elapsedSeconds)> onTick, QObject *parent)
    : QObject(parent), _onTick(std::move(onTick)), _clock(monotonicNow), _timer(new QTimer(this))
{
    _timer->setTimerType(Qt::PreciseTimer);
    _timer->setInterval(interval);
    connect(_timer, &QTimer::timeout, this, &FrameTicker::tick);
}

void FrameTicker::useManualTicks(Clock clock)
{
    _clock = std::move(clock);
    // Without a timer, ticks come only from direct calls to tick(), hence the null checks
    // elsewhere.
    delete _timer;
    _timer = nullptr;
}

void FrameTicker::start()
{
    if (_running)
        return;
    if (!_watched) {
        _watched = true;
        watchSeen(*this, [this](bool seen) { setSeen(seen); });
    }
    _running = true;
    _startedAt = _clock();
    // If the ticker starts while unseen, its rest is measured from the start.
    _restingSince = _startedAt;
    if (_timer && _seen)
        _timer->start();
}

void FrameTicker::stop()
{
    _running = false;
    if (_timer)
        _timer->stop();
}

void FrameTicker::setSeen(bool seen)
{
    if (seen == _seen)
        return;
    _seen = seen;
    if (!_running)
        return;
    if (seen) {
        // Moves the start by the length of the rest: started at 10 s, hidden at 12 and seen at 15,
        // it becomes 13, so a tick at 16 reports 3 s.
        _startedAt += _clock() - _restingSince;
        if (_timer)
            _timer->start();
    } else {
        _restingSince = _clock();
        if (_timer)
            _timer->stop();
    }
}

void FrameTicker::tick()
{
    if (!_running || !_seen)
        return;
    const std::chrono::duration<double> elapsed = _clock() - _startedAt;
    _onTick(elapsed.count());
}

} // namespace lectorio
