/*
 * Keeps each press's highlight callback in a queue until the one shared timer fires, then runs
 * them in order of arrival; a scroll or pinch seen at scheduling or at firing drops them.
 */
#include "features/reader_core/application/reader_press_feedback.h"

#include <utility>

namespace lectorio {

ReaderPressFeedback::ReaderPressFeedback(Hooks hooks) : _hooks(std::move(hooks)) {}

bool ReaderPressFeedback::_gestureUnderway() const
{
    return (_hooks.scrolling && _hooks.scrolling()) || (_hooks.pinching && _hooks.pinching());
}

void ReaderPressFeedback::schedule(std::function<void()> show)
{
    if (_gestureUnderway())
        return;
    _queue.append(std::move(show));
    if (_timer)
        return;
    _timer = true;
    if (_hooks.startTimer)
        _hooks.startTimer(kDelayMs);
}

void ReaderPressFeedback::fired()
{
    // Copied before cancel() empties the queue, so a callback that schedules again does not
    // disturb the loop.
    const QList<std::function<void()>> due = _queue;
    cancel();
    if (_gestureUnderway())
        return;
    for (const auto &show : due)
        show();
}

void ReaderPressFeedback::cancel()
{
    if (std::exchange(_timer, false) && _hooks.cancelTimer)
        _hooks.cancelTimer();
    _queue.clear();
}

} // namespace lectorio
