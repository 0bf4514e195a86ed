/*
 * Turns left-button mouse events into a drag of the drawer store, begun at a moment that depends
 * on the mode. A strip drags from the press on, a page once the pointer has moved sideways by a
 * small slop, and the rightward mode once the recognizer accepts the movement. Moves then feed the
 * store, and the release ends the drag with the last velocity.
 */
#include "shared/widgets/gestures/drawer_drag_filter.h"

#include "shared/state/drawer_animation_store.h"

#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace lectorio {

namespace {
constexpr double kPanSlop = 4; // movement that turns a tap into a pan
}

void RightwardDragRecognizer::pointerDown(int pointer)
{
    _sums.insert(pointer, 0.0);
    _decided.remove(pointer);
}

// Adds up dx until the sum is at least kDecideDistance to either side; its sign then decides.
// Opposite steps cancel out. A decision holds until the pointer goes up or down again, and a
// pointer never put down is rejected.
RightwardDragRecognizer::Decision RightwardDragRecognizer::move(int pointer, double dx)
{
    if (_decided.contains(pointer))
        return _decided.value(pointer);
    if (!_sums.contains(pointer))
        return Decision::rejected;
    const double sum = _sums.value(pointer) + dx;
    _sums.insert(pointer, sum);
    if (sum == 0 || std::abs(sum) < kDecideDistance)
        return Decision::pending;
    const Decision decision = sum < 0 ? Decision::rejected : Decision::accepted;
    _decided.insert(pointer, decision);
    if (decision == Decision::rejected)
        _sums.remove(pointer);
    return decision;
}

void RightwardDragRecognizer::pointerUp(int pointer)
{
    _sums.remove(pointer);
    _decided.remove(pointer);
}

RightwardDragRecognizer::Decision RightwardDragRecognizer::decision(int pointer) const
{
    return _decided.value(pointer, Decision::pending);
}

DrawerDragFilter::DrawerDragFilter(DrawerAnimationStore &store, Mode mode, QObject *parent)
    : QObject(parent), _store(store), _mode(mode)
{
    _clock.start();
}

void DrawerDragFilter::begin(const QPointF &global)
{
    _panning = true;
    _store.startDrag(global.x());
}

void DrawerDragFilter::finish(const QPointF &)
{
    // A drag the store no longer holds gets no end.
    if (_panning && _store.isDragging())
        _store.endDrag(_velocity);
    _panning = false;
}

bool DrawerDragFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (_scope && !(widget && (widget == _scope || _scope->isAncestorOf(widget))))
        return false;
    if (_scope && !_scope->isVisible())
        return false;
    const QPointF global = mouse->globalPosition();
    const qint64 now = _clock.elapsed();
    // The rightward mode lets the press and undecided moves through to the widgets beneath; the
    // others swallow them from the press on.
    const bool consume = _mode != Mode::rightward;
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        _pressed = true;
        _panning = false;
        _pressAt = _lastAt = global;
        _lastMs = now;
        _velocity = 0;
        _recognizer.pointerDown(0);
        if (_mode == Mode::strip)
            begin(global);
        return consume;
    }
    if (!_pressed)
        return false;
    if (type == QEvent::MouseMove) {
        const double dx = global.x() - _lastAt.x();
        // In pixels per millisecond: 12 pixels in 8 ms give 1.5. A move within the same
        // millisecond keeps the last value, as there is no time to divide by.
        if (now > _lastMs)
            _velocity = dx / double(now - _lastMs);
        _lastAt = global;
        _lastMs = now;
        if (!_panning) {
            if (_mode == Mode::rightward) {
                if (_recognizer.move(0, dx) != RightwardDragRecognizer::Decision::accepted)
                    return false;
                // From the press, not from here, so the distance spent deciding is part of the
                // drag.
                begin(_pressAt);
            } else if (std::abs(global.x() - _pressAt.x()) >= kPanSlop) {
                begin(_pressAt);
            } else {
                return consume;
            }
        }
        const double width = widget && widget->window() ? widget->window()->width() : 0;
        if (_store.isDragging())
            _store.updateDrag(global.x(), width);
        return consume || _panning;
    }
    // Release.
    _pressed = false;
    _recognizer.pointerUp(0);
    // Read before finish() clears it: a page tapped without a pan closes an open drawer.
    const bool wasPanning = _panning;
    finish(global);
    if (!wasPanning && _mode == Mode::page && _store.isDrawerOpen())
        _store.closeDrawer();
    return consume || wasPanning;
}

} // namespace lectorio
