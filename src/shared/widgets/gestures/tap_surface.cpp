/*
 * Runs one action from the mouse or the keys. A PointerTracker drives the pressed flag, the
 * repaints and pressChanged, while keyPressEvent calls the action directly and leaves the pressed
 * state alone. isTappable gates both routes.
 */
#include "shared/widgets/gestures/tap_surface.h"

#include "shared/widgets/gestures/pointer_tracker.h"

#include <QKeyEvent>

namespace lectorio {

TapSurface::TapSurface(std::function<void()> onTap, QWidget *parent) : QWidget(parent), _onTap(std::move(onTap))
{
    // Sets the focus policy and cursor from the start; with an empty action the surface gets
    // neither Tab focus nor the hand.
    setTappable(true);
    PointerCallbacks callbacks;
    callbacks.enabled = [this] { return isTappable(); };
    callbacks.down = [this] {
        _pressed = true;
        update();
        pressChanged(true);
    };
    // Sharing one handler clears the flag however a press ends.
    callbacks.up = callbacks.cancel = [this] {
        _pressed = false;
        update();
        pressChanged(false);
    };
    callbacks.tap = [this] {
        if (isTappable())
            _onTap();
    };
    new PointerTracker(this, std::move(callbacks));
}

void TapSurface::setTappable(bool tappable)
{
    _tappable = tappable;
    // Tab, not a click, gives it the focus: a click on a button leaves the typing where it was.
    setFocusPolicy(isTappable() ? Qt::TabFocus : Qt::NoFocus);
    if (isTappable())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TapSurface::keyPressEvent(QKeyEvent *event)
{
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                           event->key() == Qt::Key_Space;
    if (!activates || !isTappable() || (event->modifiers() & ~Qt::KeypadModifier)) {
        // The base class ignores the key, which lets it travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        _onTap();
}

} // namespace lectorio
