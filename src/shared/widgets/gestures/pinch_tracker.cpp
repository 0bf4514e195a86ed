/*
 * Turns two-finger touches and trackpad zooms into raw values for the hooks. eventFilter feeds
 * touch points to the pointer methods and native zooms to the panZoom methods; both routes share
 * one baseline value and one badge. Each new value is computed from the baseline, not from the
 * last applied value, so rounding done by the apply hook does not add up. The badge appears once a
 * pinch takes hold, and a timer removes it after the end.
 */
#include "shared/widgets/gestures/pinch_tracker.h"

#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/pills/font_size_badge.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/shell_layout.h"
#include "utils/precise_one_shot_timers.h"

#include <QEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWidget>

#include <cmath>

namespace lectorio {

namespace {

// The badge's top: 56 + 8 below the top inset.
constexpr int kBadgeTop = 56 + 8;

} // namespace

PinchTracker::PinchTracker(QWidget *anchor, PinchHooks hooks)
    : QObject(anchor), _anchor(anchor), _hooks(std::move(hooks)), _hideTimer(preciseEventLoopTimers()())
{
}

// The badge is a child of the overlay host, not of the tracker, so it would otherwise stay on
// screen.
PinchTracker::~PinchTracker() { removeBadge(); }

void PinchTracker::resetBaseline()
{
    _baselineDistance.reset();
    _baselineValue.reset();
    _panZoomActive = false;
}

void PinchTracker::pointerDown(int id, QPointF position)
{
    _pointers.insert(id, position);
    // This runs again for a third and any further pointer, so the hook must bear repeated calls.
    if (_pointers.size() > 1 && _hooks.multiTouchBegan)
        _hooks.multiTouchBegan();
}

void PinchTracker::pointerMove(int id, QPointF position)
{
    // A move whose press was not seen must not add a pointer, or the count of two would be wrong.
    if (!_pointers.contains(id))
        return;
    _pointers.insert(id, position);
    if (_pointers.size() != 2) {
        resetBaseline();
        return;
    }
    const QList<QPointF> points = _pointers.values();
    const double distance = std::hypot(points[0].x() - points[1].x(), points[0].y() - points[1].y());
    // Two points on the same spot would give a zero baseline to divide by.
    if (!(distance > 0))
        return;
    // The first usable move only records where the pinch starts; values follow from the next one.
    if (!_baselineDistance) {
        _baselineDistance = distance;
        _baselineValue = _hooks.current();
        revealBadge();
        return;
    }
    // With a baseline of 17 at 100 px, a distance of 150 px gives 17 × 150 ÷ 100 = 25.5.
    _hooks.apply(*_baselineValue * distance / *_baselineDistance);
}

void PinchTracker::pointerUp(int id)
{
    if (!_pointers.remove(id))
        return;
    // This holds at each lift that leaves one pointer or none, so pinchReleased runs twice as two
    // fingers lift, and also after a one-finger touch.
    if (_pointers.size() < 2) {
        resetBaseline();
        if (_hooks.pinchReleased)
            _hooks.pinchReleased();
        if (_badge)
            scheduleHideBadge();
    }
    if (_pointers.isEmpty() && _hooks.allLifted)
        _hooks.allLifted();
}

void PinchTracker::panZoomStart()
{
    _baselineValue = _hooks.current();
    _panZoomActive = false;
}

void PinchTracker::panZoomUpdate(double scale)
{
    // Without a start, or after a touch has reset the baseline, there is nothing to scale.
    if (!_baselineValue)
        return;
    if (!_panZoomActive) {
        // The dead zone counts only until it is first left: 1.005 is ignored, 1.02 starts the
        // pinch, and a later 1.005 is then applied.
        if (std::abs(scale - 1.0) <= kPanZoomDeadZone)
            return;
        _panZoomActive = true;
        revealBadge();
    }
    _hooks.apply(*_baselineValue * scale);
}

void PinchTracker::panZoomEnd()
{
    resetBaseline();
    if (_badge)
        scheduleHideBadge();
}

void PinchTracker::revealBadge()
{
    // Stopped even if the badge is already up, so that a new pinch within the hide delay keeps it.
    _hideTimer->stop();
    if (_badge || !_anchor || !_hooks.badgeText)
        return;
    _badge = new PinchValueBadge(_hooks.badgeText, overlayHostOf(_anchor));
    _badge->installEventFilter(this);
    _badge->parentWidget()->installEventFilter(this);
    placeBadge();
    _badge->show();
    _badge->raise();
}

void PinchTracker::placeBadge()
{
    if (!_badge)
        return;
    QWidget *host = _badge->parentWidget();
    const QMarginsF insets = ShellMetrics::of(host).viewPadding;
    const QSize size = _badge->sizeHint();
    const double left = insets.left();
    // The badge is centred between the side insets: a 120 px badge on a 400 px host without insets
    // starts at (400 − 120) ÷ 2 = 140.
    const double span = host->width() - insets.left() - insets.right();
    _badge->setGeometry(int(left + (span - size.width()) / 2),
                        int(insets.top()) + kBadgeTop - PinchValueBadge::kShadowRoom, size.width(), size.height());
}

void PinchTracker::useTimers(const OneShotTimers &timers) { _hideTimer = timers(); }

void PinchTracker::scheduleHideBadge()
{
    _hideTimer->start(std::chrono::milliseconds(kBadgeHideMs), [this] { removeBadge(); });
}

void PinchTracker::removeBadge()
{
    _hideTimer->stop();
    // The member is emptied at once, so the next reveal builds a new badge instead of reusing one
    // that is being discarded.
    discardWidgetLater(std::exchange(_badge, nullptr));
}

bool PinchTracker::eventFilter(QObject *watched, QEvent *event)
{
    // The tracker also filters the badge and its host, but only to follow the host's size; their
    // events are never read as pinches.
    if (_badge && (watched == _badge.data() || watched == _badge->parentWidget())) {
        if (event->type() == QEvent::Resize && watched == _badge->parentWidget())
            placeBadge();
        return false;
    }
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        for (const QEventPoint &point : static_cast<QTouchEvent *>(event)->points()) {
            switch (point.state()) {
            case QEventPoint::Pressed:
                pointerDown(point.id(), point.globalPosition());
                break;
            case QEventPoint::Updated:
                pointerMove(point.id(), point.globalPosition());
                break;
            case QEventPoint::Released:
                pointerUp(point.id());
                break;
            default:
                break;
            }
        }
        // Taken, so that the rest of the touch sequence comes here too (Qt
        // sends a sequence's updates only where its beginning was accepted).
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        // keys() returns a copy, so pointerUp may remove entries during the loop.
        for (int id : _pointers.keys())
            pointerUp(id);
        return false;
    case QEvent::NativeGesture: {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            // The baseline waits for the first zoom event, so a gesture that never zooms does not
            // touch it.
            _panZoomStarted = false;
            break;
        case Qt::ZoomNativeGesture:
            // Zoom increments add up to the scale since the gesture began.
            if (!_panZoomStarted) {
                _panZoomStarted = true;
                _panZoomScale = 1.0;
                panZoomStart();
            }
            // Increments of 0.02 and 0.03 make a scale of 1.05.
            _panZoomScale += gesture->value();
            panZoomUpdate(_panZoomScale);
            break;
        case Qt::EndNativeGesture:
            if (std::exchange(_panZoomStarted, false))
                panZoomEnd();
            break;
        default:
            break;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace lectorio
