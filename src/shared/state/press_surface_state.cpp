/*
 * Turns pointer events and two timer reports into a pressed and a hovered flag, calling the
 * changed hook only when one of them flips. A down starts the press timer, its report shows the
 * press, and up or cancel ends it.
 */
#include "shared/state/press_surface_state.h"

#include <QLineF>

namespace lectorio {

PressSurfaceState::PressSurfaceState(Hooks hooks) : _hooks(std::move(hooks)) {}

void PressSurfaceState::claim() { _claimed = true; }

void PressSurfaceState::down(int pointer, QPointF position)
{
    // A claim is spent by a single down, even one that would have been ignored because another
    // pointer is active.
    if (_claimed) {
        _claimed = false;
        return;
    }
    if (_activePointer)
        return;
    // The previous tap may still be showing; its release timer would otherwise clear this new
    // press midway.
    if (_releaseTimer) {
        _releaseTimer = false;
        _hooks.cancel(Timer::release);
    }
    _activePointer = pointer;
    _downPosition = position;
    if (_pressTimer)
        _hooks.cancel(Timer::press);
    _pressTimer = true;
    _hooks.start(Timer::press, kPressDelayMs);
}

void PressSurfaceState::move(int pointer, QPointF position)
{
    if (_activePointer != pointer || !_downPosition)
        return;
    if (QLineF(*_downPosition, position).length() > kSlop)
        cancel(pointer);
}

bool PressSurfaceState::up(int pointer)
{
    if (_activePointer != pointer)
        return false;
    // This leaves the pressed flag alone, so the test below can still tell a hold from a tap:
    // lifting after 60 ms shows the press for 110 ms, lifting after 300 ms clears it at once.
    _forgetPointer();
    if (_pressed) {
        _set(false);
    } else {
        _set(true);
        _releaseTimer = true;
        _hooks.start(Timer::release, kTapShowMs);
    }
    return true;
}

void PressSurfaceState::cancel(std::optional<int> pointer)
{
    if (pointer && _activePointer != pointer)
        return;
    _forgetPointer();
    _set(false);
}

void PressSurfaceState::hover(bool hovered, bool hoverable)
{
    if (!hoverable || hovered == _hovered)
        return;
    _hovered = hovered;
    _hooks.changed();
}

void PressSurfaceState::fired(Timer timer)
{
    if (timer == Timer::press) {
        _pressTimer = false;
        if (_activePointer)
            _set(true);
    } else {
        _releaseTimer = false;
        _set(false);
    }
}

void PressSurfaceState::_set(bool pressed)
{
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    _hooks.changed();
}

void PressSurfaceState::_forgetPointer()
{
    if (_pressTimer) {
        _pressTimer = false;
        _hooks.cancel(Timer::press);
    }
    _activePointer.reset();
    _downPosition.reset();
}

} // namespace lectorio
