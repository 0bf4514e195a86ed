/*
 * Drives all joined members from one timer and hands those due in a round the same time. Joining,
 * leaving and a change of mode all end in runTimerWhileNeeded(), so the timer runs just while
 * there are members and the clock is not manual. In manual mode advance() shows the frames
 * instead.
 */
#include "utils/repeat_clock.h"

#include <QTimerEvent>

#include <algorithm>

namespace lectorio {

RepeatClock &RepeatClock::instance()
{
    // Never destroyed: a controller may leave it during the program's exit.
    static auto *clock = new RepeatClock;
    return *clock;
}

RepeatClock::RepeatClock() { _wall.start(); }

RepeatClock::Time RepeatClock::now() const
{
    return _manual ? _manualNow : _offset + Time(_wall.elapsed());
}

void RepeatClock::join(const QObject *member, std::function<void(Time now)> onFrame)
{
    // Joining again replaces the old entry; with no shownAt yet, the new one is due at the next
    // round.
    leave(member);
    _members.push_back({member, std::move(onFrame), std::nullopt});
    runTimerWhileNeeded();
}

void RepeatClock::leave(const QObject *member)
{
    std::erase_if(_members, [member](const Member &each) { return each.member == member; });
    runTimerWhileNeeded();
}

void RepeatClock::setManual(bool manual)
{
    // A second setManual(false) would otherwise set the clock back to an old _manualNow.
    if (manual == _manual)
        return;
    // Either way the time goes on from where it stands.
    if (manual)
        _manualNow = now();
    else
        _offset = _manualNow - Time(_wall.elapsed());
    _manual = manual;
    runTimerWhileNeeded();
}

void RepeatClock::advance(Time by)
{
    if (!_manual)
        return;
    _manualNow += by;
    showFrames();
}

void RepeatClock::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == _timer.timerId())
        showFrames();
    else
        QObject::timerEvent(event);
}

void RepeatClock::showFrames()
{
    const Time at = now();
    // A frame may stop, start or destroy repeats: each is looked up again before its call.
    std::vector<const QObject *> due;
    for (const Member &each : _members)
        if (!each.shownAt || at - *each.shownAt >= shortestFrame)
            due.push_back(each.member);
    for (const QObject *member : due) {
        const auto found = std::find_if(_members.begin(), _members.end(),
                                        [member](const Member &each) { return each.member == member; });
        if (found == _members.end())
            continue;
        found->shownAt = at;
        // A copy, since the call may remove its own entry from _members and so destroy the stored
        // function while it runs; shownAt is set before the call for the same reason.
        const std::function<void(Time)> onFrame = found->onFrame;
        onFrame(at);
    }
}

void RepeatClock::runTimerWhileNeeded()
{
    const bool needed = !_members.empty() && !_manual;
    if (needed && !_timer.isActive())
        _timer.start(int(frameInterval.count()), Qt::PreciseTimer, this);
    else if (!needed && _timer.isActive())
        _timer.stop();
}

} // namespace lectorio
