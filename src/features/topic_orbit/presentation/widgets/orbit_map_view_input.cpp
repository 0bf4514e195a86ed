/*
 * Turns mouse, touch and trackpad input into one gesture path of began, moved and ended, with the
 * mouse as a single pointer and several fingers as their centre. A drag turns the camera, and its
 * end becomes either a tap on a pill or a fling that the ticker carries on. Pinches come through
 * the tracker's hooks into pinchTo(), which sets the distance directly. Taps and gesture ends call
 * into the host, which may delete the view, so code that goes on afterwards checks a QPointer
 * first.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"

#include "features/topic_orbit/application/orbit_camera.h"
#include "shared/widgets/gestures/pinch_tracker.h"
#include "shared/widgets/pills/font_size_badge.h" // the tracker's badge pointer needs the whole type

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

double lengthOf(QPointF vector) { return std::hypot(vector.x(), vector.y()); }

} // namespace

void OrbitMapView::gestureBegan(QPointF at)
{
    // Touching the map stops both a running flight and any spin, or they would pull the camera
    // away from under the finger.
    _camera.cancelFlight();
    _velocity = {};
    _pinchStart = _camera.distance;
    _gestureStart = at;
    _dragTotal = {};
    wake();
}

void OrbitMapView::gestureMoved(QPointF delta, int pointers, bool pinched)
{
    // This is the net movement, not the path length: 10 px right and 10 px back add up to 0.
    _dragTotal += delta;
    wake();
    if (pointers >= 2 && pinched)
        return; // the pinch itself has set the distance
    _camera.orbit(delta.x() * dragRadiansPerPixel, delta.y() * dragRadiansPerPixel);
    // tick() turns by this per second. A move of 10 px gives 3.9, which over a 1/60 s frame is
    // 0.065 radians, the same as the drag's own 10 * 0.0065.
    _velocity = delta * spinPerPixel;
    update();
}

void OrbitMapView::gestureEnded(QPointF releaseVelocity, int pointersLeft)
{
    // Taking the start out lets a gesture tap at most once. When two fingers lift in turn, the
    // first leaves a pointer down and the second finds no start, so neither taps.
    const std::optional<QPointF> start = std::exchange(_gestureStart, std::nullopt);
    QPointer<OrbitMapView> alive(this);
    if (!start || lengthOf(_dragTotal) >= tapSlop || pointersLeft > 0) {
        // A release velocity of 1000 becomes a spin of 2.275, 35 percent of the drag's own ratio.
        _velocity = releaseVelocity * flingFactor;
        wake();
    } else {
        _velocity = {};
        tapAt(*start);
    }
    if (alive && pointersLeft == 0 && _options.onInteract)
        _options.onInteract();
}

void OrbitMapView::tapAt(QPointF at)
{
    const OrbitHit *nearest = nullptr;
    for (const OrbitHit &hit : _hits) {
        const QRectF &r = hit.rect;
        // Right and bottom edges are excluded, so a point on the border between two touching pills
        // belongs to one of them.
        if (at.x() < r.left() || at.x() >= r.right() || at.y() < r.top() || at.y() >= r.bottom())
            continue;
        // Where pills overlap the smaller depth wins; at equal depth the earlier hit stays.
        if (!nearest || hit.depth < nearest->depth)
            nearest = &hit;
    }
    if (nearest) {
        // Copied because focus() tells the host, which may set another graph and so clear the hits
        // that own this string.
        const QString id = nearest->node.id;
        focus(id, false, true);
    }
}

void OrbitMapView::pinchTo(double scale)
{
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(scale > 0) || scale == 1.0)
        return;
    // Works from the distance at the pinch's start, so successive scales do not compound: from
    // 300, a scale of 2 gives 150 before clamping, however many events led there.
    _camera.distance = std::clamp(_pinchStart / scale, OrbitCamera::minZoomDistance, OrbitCamera::maxZoomDistance);
    _pinchedThisEvent = true;
    wake();
    update();
}

void OrbitMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Taken at once: the pointer stays with the map, so no enclosing scroll view takes the drag.
    event->accept();
    _moves.clear();
    _lastPointer = event->position();
    _moves.record(event->position(), qint64(event->timestamp()));
    gestureBegan(event->position());
}

void OrbitMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!_lastPointer || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF delta = event->position() - *_lastPointer;
    _lastPointer = event->position();
    _moves.record(event->position(), qint64(event->timestamp()));
    gestureMoved(delta, 1, false);
}

void OrbitMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_lastPointer)
        return;
    _moves.record(event->position(), qint64(event->timestamp()));
    // Cleared before gestureEnded(), after which the view may no longer exist.
    _lastPointer.reset();
    gestureEnded(_moves.velocity(), 0);
}

void OrbitMapView::wheelEvent(QWheelEvent *event)
{
    // The wheel scrolls whatever holds the map; it never zooms.
    event->ignore();
}

bool OrbitMapView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touchEvent(static_cast<QTouchEvent *>(event));
    case QEvent::NativeGesture: {
        // Trackpad zoom reaches pinchTo through the tracker.
        _pinch->eventFilter(this, event);
        event->accept();
        const bool ended = static_cast<QNativeGestureEvent *>(event)->gestureType() == Qt::EndNativeGesture;
        if (ended && _options.onInteract)
            _options.onInteract();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

bool OrbitMapView::touchEvent(QTouchEvent *event)
{
    // Must be reset before the tracker runs, since pinchTo() sets it again if this very event
    // pinches; gestureMoved() then leaves the angle alone.
    _pinchedThisEvent = false;
    _pinch->eventFilter(this, event); // follows the fingers and applies a pinch
    event->accept();
    // A cancelled touch ends without a tap, a fling or a call to onInteract.
    if (event->type() == QEvent::TouchCancel) {
        _gestureStart.reset();
        _lastPointer.reset();
        _touchPoints = 0;
        return true;
    }
    QPointF sum;
    int down = 0;
    for (const QEventPoint &point : event->points()) {
        if (point.state() == QEventPoint::Released)
            continue;
        sum += point.position();
        ++down;
    }
    const qint64 at = qint64(event->timestamp());
    if (event->type() == QEvent::TouchBegin) {
        // The max avoids dividing by zero when no point counts as down.
        const QPointF centre = sum / std::max(down, 1);
        _moves.clear();
        _moves.record(centre, at);
        _lastPointer = centre;
        _touchPoints = down;
        gestureBegan(centre);
        return true;
    }
    QPointer<OrbitMapView> alive(this);
    // Fewer fingers than at the last event means some have lifted. With others still down this
    // neither taps nor reports an interaction.
    if (down < _touchPoints)
        gestureEnded(_moves.velocity(), down);
    if (!alive)
        return true;
    if (down > 0) {
        const QPointF centre = sum / down;
        // The centre jumps when the count changes: fingers at x 100 and 200 have it at 150, and
        // lifting one moves it by 50. A delta is therefore taken only between events with the same
        // count.
        if (down == _touchPoints && _lastPointer) {
            _moves.record(centre, at);
            gestureMoved(centre - *_lastPointer, down, _pinchedThisEvent);
        } else {
            // Another set of fingers: measure afresh from here, without a jump.
            _moves.clear();
            _moves.record(centre, at);
        }
        _lastPointer = centre;
    } else {
        _lastPointer.reset();
    }
    _touchPoints = down;
    return true;
}

} // namespace lectorio
