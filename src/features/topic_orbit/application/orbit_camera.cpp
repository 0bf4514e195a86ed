/*
 * Keeps a camera pose and turns world points into screen points. prepare caches the eye, axes and
 * focal length that project reads, so it has to run again after the pose or the viewport changes.
 * flyTo starts a flight and advance steps it by writing the pose; retarget and dolly change the
 * goal of a running flight, or the pose itself when there is none.
 */
#include "features/topic_orbit/application/orbit_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

double orbitFocalLength(QSizeF viewport)
{
    return (viewport.height() / 2.0) / std::tan(OrbitCamera::halfFieldOfView);
}

void OrbitCamera::prepare(QSizeF viewport)
{
    _viewport = viewport;
    _eye = target + direction * distance;
    _forward = direction * -1.0;
    // Looking almost straight along the y axis leaves this cross product too short to give a
    // direction. Below 0.05, about 3° from the pole, the z axis stands in for it.
    const Vec3 side = Vec3::cross(_forward, {0, 1, 0});
    _right = side.length() < 0.05 ? Vec3::cross(_forward, {0, 0, 1}).normalized() : side.normalized();
    _up = Vec3::cross(_right, _forward);
    _focal = orbitFocalLength(viewport);
}

std::optional<OrbitProjection> OrbitCamera::project(const Vec3 &point) const
{
    const Vec3 r = point - _eye;
    const double depth = Vec3::dot(_forward, r);
    if (depth < nearestDepth)
        return std::nullopt;
    // With a focal length of 1000 and a depth of 500 the scale is 2, so a point 10 units to the
    // right lands 20 pixels right of the centre. The y term is subtracted because screen y grows
    // downwards.
    const double scale = _focal / depth;
    return OrbitProjection{_viewport.width() / 2.0 + Vec3::dot(_right, r) * scale,
                           _viewport.height() / 2.0 - Vec3::dot(_up, r) * scale, depth, scale};
}

void OrbitCamera::orbit(double yawChange, double pitchChange)
{
    // Yaw runs from the z axis towards x, and pitch is the angle down from +y. A running flight
    // overwrites the direction at its next advance, so a turn lasts only once the flight is
    // cancelled.
    const double yaw = std::atan2(direction.x, direction.z) - yawChange;
    const double pitch = std::clamp(std::acos(std::clamp(direction.y, -1.0, 1.0)) - pitchChange, pitchLimit,
                                    std::numbers::pi - pitchLimit);
    direction = {std::sin(yaw) * std::sin(pitch), std::cos(pitch), std::sin(pitch) * std::cos(yaw)};
}

void OrbitCamera::flyTo(const OrbitView &goal, OrbitFlyOptions options)
{
    if (options.instant) {
        target = goal.target;
        direction = goal.direction;
        distance = goal.distance;
        _flight.reset();
        return;
    }
    const OrbitView start = view();
    // The angle between the views as a share of a half circle, 0 to 1. A quarter turn gives 0.5:
    // with 1.4 base seconds the flight takes 1.335 s, and with an unmoved target it lifts by 155.
    const double turn =
        std::acos(std::clamp(Vec3::dot(start.direction, goal.direction), -1.0, 1.0)) / std::numbers::pi;
    _flight = OrbitFlight{.from = start,
                     .to = goal,
                     .duration = options.baseSeconds * (0.45 * turn + 0.55) + 0.25,
                     .lift = turn * 250.0 + 30.0 + 0.35 * (start.target - goal.target).length(),
                     .elapsed = 0.0};
}

bool OrbitCamera::advance(double seconds)
{
    if (!_flight)
        return false;
    OrbitFlight &f = *_flight;
    f.elapsed += seconds;
    const double t = std::clamp(f.elapsed / f.duration, 0.0, 1.0);
    if (t >= 1.0) {
        // The last step lands on the goal itself, not on the curve's rounding of it.
        target = f.to.target;
        direction = f.to.direction;
        distance = f.to.distance;
        _flight.reset();
        return true;
    }
    const double e = t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(2.0 - 2.0 * t, 3) / 2.0;
    target = Vec3::lerp(f.from.target, f.to.target, e);
    direction = Vec3::slerp(f.from.direction, f.to.direction, e);
    // Distance is blended by its logarithm so that zooming feels even: halfway from 100 to 400 is
    // 200, plus the lift. The sine is zero at both ends, so the lift leaves them alone. Both
    // distances must be above zero.
    const double fromLog = std::log(f.from.distance);
    distance = std::exp(fromLog + (std::log(f.to.distance) - fromLog) * e) + std::sin(e * std::numbers::pi) * f.lift;
    return true;
}

void OrbitCamera::retarget(const OrbitView &goal)
{
    if (!_flight) {
        flyTo(goal, {.instant = true});
        return;
    }
    _flight->to = goal;
}

void OrbitCamera::dolly(double factor)
{
    // Starting from the goal lets quick zoom steps add up during a flight: a goal of 900 halved
    // twice becomes 225, wherever the camera is by then.
    const OrbitView base = _flight ? _flight->to : view();
    retarget({base.target, base.direction, std::clamp(base.distance * factor, minZoomDistance, maxZoomDistance)});
}

} // namespace lectorio
