/*
 * Moves the camera: requests and gestures set a flight, a spin or a distance and call wake(), and
 * tick() then advances the motion frame by frame. The ticker stops once nothing moves and the idle
 * time has run out, so code that starts a motion must call wake() or it may never be shown.
 * Flights are framed from the stored size and are skipped while that is empty. Reduced motion
 * makes them instant and holds back the slow drift.
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"

#include "features/topic_orbit/application/topic_cloud_framing.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_input.h"
#include "platform/motion_preference.h"
#include "utils/frame_ticker.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

bool cloudMotionReduced() { return MotionPreference::instance().animationsDisabled(); }

double cloudVectorLength(QPointF v) { return std::hypot(v.x(), v.y()); }

} // namespace

bool TopicCloudView::hasArea() const { return _size.width() > 0 && _size.height() > 0; }

void TopicCloudView::wake()
{
    _idle = 0.0;
    if (!_ticker->isRunning()) {
        // Forgetting the last tick on a restart keeps the pause from counting as elapsed time; the
        // next tick uses firstStep instead.
        _lastTick.reset();
        _ticker->start();
    }
}

void TopicCloudView::tick(double elapsed)
{
    const double dt = _lastTick ? elapsed - *_lastTick : firstStep;
    _lastTick = elapsed;
    // Motion uses the clamped step, while idle time below counts the full dt. After a 0.2 s stall
    // the camera moves by 0.05 s only, but the view is 0.2 s nearer to sleep.
    const double step = std::clamp(dt, 0.0, maxStep);
    bool active = _camera.advance(step);
    if (cloudVectorLength(_velocity) > spinStop) {
        _camera.orbit(_velocity.x() * step, _velocity.y() * step);
        // The decay follows time, not the number of frames: the top speed of 2.4 falls to the 0.02
        // limit after about 2.6 s.
        _velocity *= std::exp(-step / spinTimeConstant);
        active = true;
    }
    _idle += dt;
    const bool awake = _idle < (_focused ? focusedAwakeSeconds : awakeSeconds);
    // The whole cloud turns slowly once it has rested a moment.
    if (!_focused && awake && !_camera.flight() && _idle > driftDelay && !cloudMotionReduced()) {
        _camera.orbit(driftRate * step, 0);
        active = true;
    }
    _clock += step;
    requestFrame();
    // Drift needs awake to be true, so it cannot keep the ticker running for ever; a flight or
    // spin still under way can outlast the idle limit.
    if (!active && !awake)
        _ticker->stop();
}

void TopicCloudView::focus(const QString &id)
{
    const TopicCloudPtr cloud = _cloud; // the host may replace the cloud when told
    const TopicCloudNode *node = cloud ? cloud->byId(id) : nullptr;
    if (!node || !hasArea())
        return;
    _camera.flyTo(topicCloudFocus(*cloud, *node, _size),
                  {.instant = cloudMotionReduced(), .baseSeconds = focusFlightSeconds});
    _focused = node;
    _spotlight.reset();
    _velocity = {};
    syncState();
    requestFrame();
    wake();
    // The host is told last, when focus, camera and labels of state already agree, so it may call
    // back into the view.
    if (_options.onSelect)
        _options.onSelect(node);
}

void TopicCloudView::showAll(bool notify)
{
    if (!hasArea() || !_cloud)
        return;
    _camera.flyTo(topicCloudOverview(*_cloud, _size, _camera.direction),
                  {.instant = cloudMotionReduced(), .baseSeconds = showAllFlightSeconds});
    _focused = nullptr;
    syncState();
    requestFrame();
    wake();
    if (notify && _options.onSelect)
        _options.onSelect(nullptr);
}

void TopicCloudView::intro()
{
    if (!_cloud || !hasArea())
        return;
    const OrbitView overview = topicCloudOverview(*_cloud, _size, topicCloudHomeDirection());
    // Jumping to the overview first sets target and direction, so only the distance is left to
    // animate: an overview at 500 starts from 900 and flies in.
    _camera.flyTo(overview, {.instant = true});
    if (!cloudMotionReduced()) {
        _camera.distance = overview.distance * introDistanceFactor;
        _camera.flyTo(overview, {.baseSeconds = introFlightSeconds});
    }
    requestFrame();
    wake();
}

void TopicCloudView::refit()
{
    if (!_cloud || !hasArea())
        return;
    _camera.retarget(_focused ? topicCloudFocus(*_cloud, *_focused, _size)
                              : topicCloudOverview(*_cloud, _size, _camera.direction));
    requestFrame();
    wake();
}

const TopicCloudHit *TopicCloudView::hitAt(QPointF position) const { return topicCloudHitAt(_hits, position); }

void TopicCloudView::hoverAt(std::optional<QPointF> position)
{
    const TopicCloudHit *hit = position ? hitAt(*position) : nullptr;
    const TopicCloudNode *node = hit ? hit->node : nullptr;
    const bool changed = node != _hovered;
    if (changed) {
        _hovered = node;
        _input->setGrab(node == nullptr);
        requestFrame();
    }
    // The host hears every move over a topic, but leaving one is reported just once; moves across
    // empty space stay silent.
    if ((changed || node) && _options.onHover)
        _options.onHover(node, position.value_or(QPointF()));
}

void TopicCloudView::tapAt(QPointF position)
{
    if (const TopicCloudHit *hit = hitAt(position))
        focus(hit->node->id);
}

void TopicCloudView::dolly(double factor)
{
    _camera.dolly(factor);
    requestFrame();
    wake();
}

void TopicCloudView::scaleStart()
{
    // A press takes over from any flight or spin, and the distance is saved because pinch scales
    // are applied to this starting value.
    _camera.cancelFlight();
    _velocity = {};
    _pinchStart = _camera.distance;
    wake();
}

void TopicCloudView::scaleUpdate(const TopicCloudScaleUpdate &update)
{
    if (update.pointers < 2)
        _camera.orbit(update.focalDelta.x() * dragRadiansPerPixel, update.focalDelta.y() * dragRadiansPerPixel);
    else if (update.scale > 0)
        _camera.distance = std::clamp(_pinchStart / update.scale, pinchMinDistance, pinchMaxDistance);
    requestFrame();
    wake();
}

void TopicCloudView::scaleEnd(QPointF velocity, int pointersLeft)
{
    // Lifting one finger of a pinch must not start a spin; only the last pointer's release does.
    if (pointersLeft > 0)
        return;
    // A velocity of 1000 gives a spin of 2.275, while 2000 would give 4.55 and is held at 2.4.
    _velocity = {std::clamp(velocity.x() * flingFactor, -maxSpin, maxSpin),
                 std::clamp(velocity.y() * flingFactor, -maxSpin, maxSpin)};
    wake();
}

} // namespace lectorio
