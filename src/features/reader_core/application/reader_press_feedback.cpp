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

void ReaderPressFeedback::pressVerse(const QString &verseId)
{
    _pressedVerse = verseId;
    if (_hooks.changed)
        _hooks.changed();
}

void ReaderPressFeedback::pressWord(const QString &wordId, bool longPress)
{
    _pressedWord = wordId;
    _longPress = longPress;
    if (_hooks.changed)
        _hooks.changed();
}

void ReaderPressFeedback::dropForPinch()
{
    cancel();
    if (_pressedVerse || _pressedWord)
        _clear(true);
}

void ReaderPressFeedback::dropForScroll()
{
    cancel();
    const bool wordActive = _pressedWord && !_longPress;
    if (_pressedVerse || wordActive)
        _clear(wordActive);
}

void ReaderPressFeedback::release()
{
    cancel();
    if (_pressedVerse || _pressedWord)
        _clear(true);
}

void ReaderPressFeedback::_clear(bool words)
{
    _pressedVerse.reset();
    if (words) {
        _pressedWord.reset();
        _longPress = false;
    }
    if (_hooks.changed)
        _hooks.changed();
}

} // namespace lectorio
