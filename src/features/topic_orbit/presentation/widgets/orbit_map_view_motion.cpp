/*
 * Moves the camera over time. focus() and refit() give it a goal, and tick() then advances the
 * flight, the spin and the idle sway frame by frame until nothing moves and the awake time is
 * over. The ticker stands still at rest, so whatever sets something in motion must also call
 * wake().
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"

#include "platform/motion_preference.h"
#include "utils/frame_ticker.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kSwayAmplitude = 0.1;
constexpr double kSwayRate = 0.3;

bool motionReduced() { return MotionPreference::instance().animationsDisabled(); }

} // namespace

bool OrbitMapView::isMoving() const
{
    // A pending placement or intro counts as motion too, because the camera is about to leave its
    // present view.
    return _camera.flight().has_value() || std::hypot(_velocity.x(), _velocity.y()) > spinStop || _placement.pending()
           || (_needsIntro && isVisible());
}

bool OrbitMapView::hasArea() const { return _size.width() > 0 && _size.height() > 0; }

void OrbitMapView::wake()
{
    _idle = 0.0;
    if (!_ticker->isRunning()) {
        // The first tick after a rest then uses firstStep instead of counting the whole pause.
        _lastTick.reset();
        _ticker->start();
    }
}

void OrbitMapView::tick(double elapsed)
{
    const double dt = _lastTick ? elapsed - *_lastTick : firstStep;
    _lastTick = elapsed;
    // After a stall of 0.4 s the camera moves on by only 0.05 s and does not leap, while the idle
    // time below counts the full 0.4.
    const double step = std::clamp(dt, 0.0, maxStep);
    bool moving = _camera.advance(step);
    if (std::hypot(_velocity.x(), _velocity.y()) > spinStop) {
        _camera.orbit(_velocity.x() * step, _velocity.y() * step);
        // Decays per frame, not per second: a spin of 2.275 falls below spinStop after about 156
        // frames.
        _velocity *= spinDecay;
        moving = true;
    }
    _idle += dt;
    const bool awake = _idle < awakeSeconds;
    // A fresh map sways slowly about its root.
    if (awake && !motionReduced() && _graph && _focusedId == _graph->rootId()) {
        // The cosine is a turning rate, so over time the yaw swings about 0.33 radians (0.1 / 0.3)
        // to either side and comes back.
        _camera.orbit(std::cos(_clock * kSwayRate) * kSwayAmplitude * step, 0);
        moving = true;
    }
    _clock += step;
    update();
    if (!moving && !awake)
        _ticker->stop();
}

void OrbitMapView::focus(const QString &id, bool intro, bool notify)
{
    const OrbitNode *found = _graph ? _graph->byId(id) : nullptr;
    if (!found || !hasArea())
        return;
    const OrbitNode node = *found; // the host may replace the graph when told
    const bool reduced = motionReduced();
    const OrbitView goal = viewOf(node);
    if (intro && !reduced) {
        // Jumps to the goal and backs off from there, so the flight below ends exactly on it; a
        // goal distance of 100 starts from 240.
        _camera.flyTo(goal, {.instant = true});
        _camera.orbit(introYaw, introPitch);
        _camera.distance = goal.distance * introDistanceFactor;
    }
    _camera.flyTo(goal, {.instant = reduced, .baseSeconds = intro ? introFlightSeconds : focusFlightSeconds});
    _focusedId = id;
    // A leftover spin would go on turning the camera during the flight.
    _velocity = {};
    syncChrome();
    update();
    wake();
    // Comes last, since the host may delete the view in this call.
    if (notify && _options.onSelect)
        _options.onSelect(node);
}

OrbitView OrbitMapView::viewOf(const OrbitNode &node) const
{
    // Reads the graph unchecked: callers must have found the node in it first.
    if (_options.nodeView)
        if (const std::optional<OrbitView> view = _options.nodeView(*_graph, node, _size, _labels))
            return *view;
    return _camera.focusView(*_graph, node, _size, node.id == _graph->rootId());
}

void OrbitMapView::refit()
{
    if (!_graph || !hasArea())
        return;
    const QString id = _focusedId.value_or(_graph->rootId());
    const OrbitNode *node = _graph->byId(id);
    if (!node)
        return;
    // Only the view of the node changes here, so the focus stays and the host hears nothing.
    _camera.retarget(viewOf(*node));
    wake();
    update();
}

void OrbitMapView::goHome()
{
    if (!_graph || !_graph->root())
        return;
    QPointer<OrbitMapView> alive(this);
    focus(_graph->rootId(), false, true);
    if (alive && _options.onInteract)
        _options.onInteract();
}

void OrbitMapView::zoomBy(double factor)
{
    _camera.dolly(factor);
    wake();
    update();
    if (_options.onInteract)
        _options.onInteract();
}

} // namespace lectorio
