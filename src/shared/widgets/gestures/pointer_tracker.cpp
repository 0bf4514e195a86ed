/*
 * Filters a widget's mouse events into optional press, release, cancel, tap and hover callbacks.
 * An accepted left press sets the pressed flag and ends either in up, followed by tap if the
 * release lies inside an enabled target, or in cancel.
 */
#include "shared/widgets/gestures/pointer_tracker.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace lectorio {

namespace {

// A press moved farther than this off its surface is no longer a tap.
constexpr double kPointerTapSlop = 18;

} // namespace

PointerTracker::PointerTracker(QWidget *target, PointerCallbacks callbacks)
    : QObject(target), _target(target), _callbacks(std::move(callbacks))
{
    target->installEventFilter(this);
    target->setMouseTracking(true);
    // A tracked widget answers the pointer itself, even a text that lets it pass by default.
    target->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

bool PointerTracker::enabled() const { return !_callbacks.enabled || _callbacks.enabled(); }

void PointerTracker::cancelPress()
{
    // Dragging off, hiding and losing the grab can follow one another; the flag lets only the
    // first of them report a cancel.
    if (!_pressed)
        return;
    _pressed = false;
    if (_callbacks.cancel)
        _callbacks.cancel();
}

bool PointerTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _target)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a double click as this type, so without it a quick second tap
    // would be lost.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !enabled())
            return false;
        if (_callbacks.hitTest && !_callbacks.hitTest(mouse->position()))
            return false;
        _pressed = true;
        _pressAt = mouse->position();
        if (_callbacks.down)
            _callbacks.down();
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A 100 × 40 target keeps its press from -18 to 118 across and -18 to 58 down. Coming back
        // after leaving that area does not revive the press.
        const QRectF bounds = QRectF(_target->rect()).adjusted(-kPointerTapSlop, -kPointerTapSlop, kPointerTapSlop, kPointerTapSlop);
        if (_pressed && !bounds.contains(mouse->position()))
            cancelPress();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !_pressed)
            return false;
        // Cleared before the callbacks, so that one which hides the target does not also cause a
        // cancel.
        _pressed = false;
        const bool inside = QRectF(_target->rect()).contains(mouse->position());
        if (_callbacks.up)
            _callbacks.up();
        // A release 10 px outside gives up without tap. The enabled state is asked again because
        // it may have changed since the press.
        if (inside && enabled() && _callbacks.tap)
            _callbacks.tap();
        return true;
    }
    case QEvent::Enter:
        if (_callbacks.hover)
            _callbacks.hover(true);
        return false;
    case QEvent::Leave:
        if (_callbacks.hover)
            _callbacks.hover(false);
        return false;
    case QEvent::Hide:
    // The matching release may never arrive after either event.
    case QEvent::UngrabMouse:
        cancelPress();
        return false;
    default:
        return false;
    }
}

} // namespace lectorio
