/*
 * Drives one animation value from 0 to 1 through buttons, swipes and gesture blocks. A drag sets
 * the value directly, and its end hands over to the animation, which runs to one side. Selecting
 * text or pinching closes the drawer and blocks new drags until it ends.
 */
#include "shared/state/drawer_animation_store.h"

#include "utils/animation_controller.h"
#include "utils/async.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {
// A swipe across 60 % of the screen moves the drawer 1.2 times its run.
constexpr double kDragGain = 1.2;
constexpr double kDragSpan = 0.6;
// Above this speed the direction decides; below it, the position against the threshold that
// follows.
constexpr double kFlingVelocity = 0.8;
constexpr double kOpenThreshold = 0.3;
} // namespace

DrawerAnimationStore &DrawerAnimationStore::instance()
{
    static DrawerAnimationStore store;
    return store;
}

void DrawerAnimationStore::initializeController(QObject *tickerOwner)
{
    // The guarded pointer turns null if the owner has already deleted the controller, and deleting
    // null does nothing.
    delete _controller.data();
    _controller = new AnimationController(std::chrono::milliseconds(kDurationMs), tickerOwner);
}

void DrawerAnimationStore::toggleDrawer()
{
    if (!_drawerEnabled)
        return;
    // Open means exactly 1, so toggling a half-open drawer opens it.
    if (isDrawerOpen())
        closeDrawer();
    else
        openDrawer();
}

void DrawerAnimationStore::openDrawer()
{
    if (_drawerEnabled && _controller)
        _controller->forward();
}

void DrawerAnimationStore::closeDrawer()
{
    if (_controller)
        _controller->reverse();
}

void DrawerAnimationStore::startTextSelection()
{
    _drawerEnabled = false;
    // Works with the flag already cleared, because closing does not look at it.
    closeDrawer();
    _notifyAfterFrame();
}

void DrawerAnimationStore::endTextSelection()
{
    _drawerEnabled = true;
    _notifyAfterFrame();
}

void DrawerAnimationStore::startPinchGesture()
{
    if (_pinchActive)
        return;
    _pinchActive = true;
    // Ends a running drag, so its further moves cannot pull the drawer open again.
    _isDragging = false;
    closeDrawer();
    _notifyAfterFrame();
}

void DrawerAnimationStore::endPinchGesture()
{
    if (!_pinchActive)
        return;
    _pinchActive = false;
    _notifyAfterFrame();
}

void DrawerAnimationStore::startDrag(double globalX)
{
    if (!_drawerEnabled || _pinchActive)
        return;
    _isDragging = true;
    _dragStartX = globalX;
    // The drag continues from the current value, so catching a moving drawer causes no jump.
    _dragStartValue = dragProgress();
    Q_EMIT changed();
}

void DrawerAnimationStore::updateDrag(double globalX, double screenWidth)
{
    if (!_isDragging || !_drawerEnabled || _pinchActive || !_controller || screenWidth <= 0)
        return;
    // On a 400 wide screen a move of 100 gives 100 * 1.2 / (0.6 * 400) = 0.5, half the run.
    const double moved = (globalX - _dragStartX) * kDragGain / (kDragSpan * screenWidth);
    _controller->setValue(std::clamp(_dragStartValue + moved, 0.0, 1.0));
}

void DrawerAnimationStore::endDrag(double velocity)
{
    if (!_isDragging || !_drawerEnabled)
        return;
    _isDragging = false;
    // A speed of 0.9 opens and -0.9 closes from any position; at 0.5 a drawer at 0.35 opens and
    // one at 0.25 closes.
    const bool open = std::abs(velocity) > kFlingVelocity ? velocity > 0 : dragProgress() > kOpenThreshold;
    if (open)
        openDrawer();
    else
        closeDrawer();
    Q_EMIT changed();
}

double DrawerAnimationStore::dragProgress() const { return _controller ? _controller->value() : 0.0; }

void DrawerAnimationStore::dispose()
{
    delete _controller.data();
    _controller = nullptr;
}

void DrawerAnimationStore::_notifyAfterFrame()
{
    deferCall(this, [this] { Q_EMIT changed(); });
}

} // namespace lectorio
