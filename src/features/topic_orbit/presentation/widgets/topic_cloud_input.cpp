/*
 * Watches one widget through an event filter and reports what the pointer does there as callbacks.
 * Mouse and touch events both pass through press, move and release, which share the anchor point,
 * the last focal point and the velocity record. Touch and native gesture events are also handed to
 * the pinch tracker, whose hooks send pinches on: two fingers as scale updates, a trackpad as
 * dolly steps. A callback may destroy this object, so touch handling checks that it still lives
 * after each call that can reach one.
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_input.h"

#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/gestures/pinch_tracker.h"
#include "shared/widgets/pills/font_size_badge.h" // the tracker's badge pointer needs the whole type

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>
#include <utility>

namespace lectorio {

namespace {

double dragLength(QPointF v) { return std::hypot(v.x(), v.y()); }

} // namespace

TopicCloudInput::TopicCloudInput(QWidget *target, TopicCloudInputCallbacks callbacks)
    : QObject(target), _target(target), _callbacks(std::move(callbacks))
{
    // The hooks reach the tracker through _pinch, so they can only run once the constructor has
    // assigned it below.
    PinchHooks hooks;
    hooks.current = [this] {
        // Every two-finger baseline starts a scale gesture of its own.
        if (_pinch->pointerCount() >= 2) {
            _pinchScale = 1.0;
            if (_callbacks.onScaleStart)
                _callbacks.onScaleStart();
        } else {
            _trackpadScale = 1.0;
        }
        return 1.0;
    };
    hooks.apply = [this](double scale) {
        // Written this way round, the test rejects NaN as well as zero and negative scales; zero
        // would otherwise become a divisor below.
        if (!(scale > 0))
            return;
        if (_pinch->pointerCount() >= 2) {
            _pinchScale = scale;
            if (_callbacks.onScaleUpdate)
                _callbacks.onScaleUpdate({.focalDelta = {}, .scale = scale, .pointers = 2});
            return;
        }
        // A trackpad pinch dollies by 1 ÷ the scale since it began.
        const double step = _trackpadScale / scale;
        // Each step is measured from the last scale, so the steps multiply up to the whole pinch:
        // 1.0 to 1.25 gives 0.8, then 1.25 to 1.5 gives 0.833, together 1 ÷ 1.5.
        _trackpadScale = scale;
        if (_callbacks.onDolly)
            _callbacks.onDolly(step);
    };
    hooks.multiTouchBegan = [] { DrawerAnimationStore::instance().startPinchGesture(); };
    hooks.pinchReleased = [] { DrawerAnimationStore::instance().endPinchGesture(); };
    _pinch = new PinchTracker(target, std::move(hooks));
    target->setAttribute(Qt::WA_AcceptTouchEvents);
    target->setMouseTracking(true);
    target->setCursor(Qt::OpenHandCursor);
    target->installEventFilter(this);
}

// A widget torn down in mid-pinch would otherwise leave the shared store with a pinch still open.
TopicCloudInput::~TopicCloudInput() { DrawerAnimationStore::instance().endPinchGesture(); }

void TopicCloudInput::setGrab(bool grab)
{
    if (grab == _grab)
        return;
    _grab = grab;
    if (_target)
        _target->setCursor(grab ? Qt::OpenHandCursor : Qt::PointingHandCursor);
}

bool TopicCloudInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _target)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return mouseEvent(static_cast<QMouseEvent *>(event));
    case QEvent::Leave:
        if (_callbacks.onHover)
            _callbacks.onHover(std::nullopt);
        return false;
    case QEvent::Wheel: {
        // Pixel deltas win over angle deltas when the device sends them. One notch down is an
        // angle of -120, so dy is 120 and the factor e^0.144, about 1.155; the same notch up gives
        // the inverse, so the two cancel out.
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Scrolling down (a negative angle) moves away; the cloud keeps the wheel from its scrollers.
        const double dy = wheel->pixelDelta().isNull() ? -wheel->angleDelta().y() : -wheel->pixelDelta().y();
        wheel->accept();
        if (dy != 0 && _callbacks.onDolly)
            _callbacks.onDolly(std::exp(dy * wheelRate));
        return true;
    }
    case QEvent::NativeGesture:
        _pinch->eventFilter(watched, event);
        event->accept();
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touchEvent(static_cast<QTouchEvent *>(event));
    default:
        return false;
    }
}

bool TopicCloudInput::mouseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    const qint64 time = qint64(event->timestamp());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton)
            return false;
        // The mouse joins the set of pointers as id -1, beside the ids of touch points.
        _pointers.insert(-1);
        _tapPossible = true;
        press(at, time);
        break;
    case QEvent::MouseMove:
        // With no press under way a move only hovers, and returning false leaves the event to the
        // widget as well.
        if (!_pressedAt || !(event->buttons() & Qt::LeftButton)) {
            if (_callbacks.onHover)
                _callbacks.onHover(at);
            return false;
        }
        move(at, time, 1);
        break;
    case QEvent::MouseButtonRelease:
        // Without a recorded press there is nothing to end; release relies on this, since it reads
        // _pressedAt unchecked.
        if (event->button() != Qt::LeftButton || !_pressedAt)
            return false;
        // The last position has to be recorded before release reads the velocity.
        _velocity.record(at, time);
        _pointers.remove(-1);
        release(0);
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

// Anchors a gesture at this point. Clearing the velocity keeps a jump of the focal point, as when
// a finger is added, from counting as movement. Whether a tap is still possible is left to the
// caller.
void TopicCloudInput::press(QPointF at, qint64 timestampMs)
{
    _pressedAt = at;
    _lastFocal = at;
    _scaling = false;
    _velocity.clear();
    _velocity.record(at, timestampMs);
}

void TopicCloudInput::move(QPointF at, qint64 timestampMs, int pointers)
{
    if (!_lastFocal)
        return;
    _velocity.record(at, timestampMs);
    if (!_scaling) {
        // Below the slop _lastFocal stays at the press, so the first update carries the whole way:
        // a move by (3, 4) is 5 px and waits, then one to (6, 8) sends all of (6, 8).
        if (pointers < 2 && dragLength(at - *_pressedAt) < dragSlop)
            return;
        _scaling = true;
        _tapPossible = false;
        if (_callbacks.onScaleStart)
            _callbacks.onScaleStart();
    }
    const QPointF delta = at - *_lastFocal;
    _lastFocal = at;
    // With two fingers only the focal point is followed here; their updates come from the pinch
    // hook.
    if (pointers < 2 && _callbacks.onScaleUpdate)
        _callbacks.onScaleUpdate({.focalDelta = delta, .scale = 1.0, .pointers = pointers});
}

// Needs a press under way. The state is reset before either callback runs and not touched
// afterwards, because the callback may delete this object. A tap is reported where the press
// began, not where it ended.
void TopicCloudInput::release(int pointersLeft)
{
    const QPointF pressedAt = *_pressedAt;
    const bool wasScaling = std::exchange(_scaling, false);
    _pressedAt.reset();
    _lastFocal.reset();
    if (wasScaling) {
        if (_callbacks.onScaleEnd)
            _callbacks.onScaleEnd(_velocity.velocity(), pointersLeft);
    } else if (pointersLeft == 0 && std::exchange(_tapPossible, false) && _callbacks.onTapAt) {
        _callbacks.onTapAt(pressedAt);
    }
}

bool TopicCloudInput::touchEvent(QTouchEvent *event)
{
    QPointer<TopicCloudInput> alive(this);
    _pinch->eventFilter(_target, event); // follows the fingers and applies a pinch
    if (!alive)
        return true;
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        _pointers.clear();
        _pressedAt.reset();
        _lastFocal.reset();
        _scaling = false;
        _touchPoints = 0;
        return true;
    }
    QPointF sum;
    int down = 0;
    for (const QEventPoint &point : event->points()) {
        if (point.state() == QEventPoint::Released) {
            _pointers.remove(point.id());
            continue;
        }
        _pointers.insert(point.id());
        sum += point.position();
        ++down;
    }
    const qint64 time = qint64(event->timestamp());
    // The divisor is kept at 1 or more for the event that lifts the last finger; the centre is
    // then not used. Fingers at (100, 50) and (200, 50) give (150, 50).
    const QPointF centre = sum / std::max(down, 1);
    if (event->type() == QEvent::TouchBegin || !_pressedAt) {
        _tapPossible = down == 1;
        if (down > 0)
            press(centre, time);
        _touchPoints = down;
        return true;
    }
    if (down != _touchPoints) {
        // Another set of fingers: the gesture so far ends, and one starts afresh from here.
        if (down < _touchPoints || _scaling) {
            // Going from two fingers to one ends the pinch with one pointer left, then anchors a
            // new press at the remaining finger. That finger can drag but no longer tap, as
            // _tapPossible is already false.
            release(down);
            if (!alive)
                return true;
        }
        if (down > 0) {
            press(centre, time);
            if (down >= 2) {
                _scaling = true; // two fingers take the gesture at once
                _tapPossible = false;
            }
        }
        _touchPoints = down;
        return true;
    }
    if (down > 0)
        move(centre, time, down);
    return true;
}

} // namespace lectorio
