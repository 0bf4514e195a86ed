#pragma once

// The perspective camera of the 3D maps: looks at a target from a direction
// and a distance, projects points to the screen, turns under a drag, flies
// between views and picks the view that shows a focused node best.

#include "features/topic_orbit/domain/vec3.h"

#include <QList>
#include <QSizeF>

#include <optional>

namespace lectorio {

class OrbitGraph;
struct OrbitNode;

// A camera pose.
struct OrbitView {
    Vec3 target;    // the point looked at
    Vec3 direction; // unit, from the target towards the eye
    double distance = 0.0;
};

// Where a point lands: logical pixels from the top-left corner, its depth in
// front of the eye and the screen pixels per world unit there.
struct OrbitProjection {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
    double scale = 0.0;
};

// One flight of the camera between two views.
struct OrbitFlight {
    OrbitView from;
    OrbitView to;
    double duration = 0.0; // seconds
    double lift = 0.0;     // world units added to the distance at mid-flight
    double elapsed = 0.0;
};

struct OrbitFlyOptions {
    bool instant = false;
    double baseSeconds = 1.4;
};

class OrbitCamera final {
public:

    static constexpr double halfFieldOfView = 0.4363323129985824; // 25°
    static constexpr double nearestDepth = 6.0;
    static constexpr double pitchLimit = 0.14;
    static constexpr double minZoomDistance = 40.0;
    static constexpr double maxZoomDistance = 2400.0;

    // The views may write these directly (pinch, intro); nothing clamps them.
    Vec3 target;
    Vec3 direction = Vec3{0.22, 0.17, 0.96}.normalized();
    double distance = 900.0;

    // Recomputes the frame's eye, axes and focal length for a viewport.
    void prepare(QSizeF viewport);
    // None for a point less than 6 in front of the eye.
    [[nodiscard]] std::optional<OrbitProjection> project(const Vec3 &point) const;
    // Turns the direction about the target; the eye stays off the poles.
    void orbit(double yawChange, double pitchChange);
    // Moves along the flight; whether one was running.
    bool advance(double seconds);
    void flyTo(const OrbitView &goal, OrbitFlyOptions options = {});
    [[nodiscard]] OrbitView view() const { return {target, direction, distance}; }
    // A running flight heads to the new goal with its timing kept; otherwise a jump.
    void retarget(const OrbitView &goal);
    // Zooms by a factor of the current goal's distance, within 40 to 2400.
    void dolly(double factor);
    void cancelFlight() { _flight.reset(); }
    // The view that shows the node clear of others, with its neighbours in frame.
    [[nodiscard]] OrbitView focusView(const OrbitGraph &graph, const OrbitNode &node, QSizeF viewport,
                                      bool isRoot) const;

    [[nodiscard]] const std::optional<OrbitFlight> &flight() const { return _flight; }
    [[nodiscard]] const Vec3 &eye() const { return _eye; }
    [[nodiscard]] const Vec3 &forward() const { return _forward; }
    [[nodiscard]] const Vec3 &right() const { return _right; }
    [[nodiscard]] const Vec3 &up() const { return _up; }
    [[nodiscard]] double focal() const { return _focal; }
    [[nodiscard]] QSizeF viewport() const { return _viewport; }

private:
    std::optional<OrbitFlight> _flight;
    Vec3 _eye;
    Vec3 _forward{0, 0, -1};
    Vec3 _right{1, 0, 0};
    Vec3 _up{0, 1, 0};
    double _focal = 1.0;
    QSizeF _viewport{0, 0};
};

// Who a node's view must fit: everyone for the root; else its neighbours, and
// their neighbours too when it has fewer than three; never the node.
[[nodiscard]] QList<const OrbitNode *> orbitFocusFitSet(const OrbitGraph &graph, const OrbitNode &node, bool isRoot);

// (height / 2) / tan 25°: the focal length of a viewport.
[[nodiscard]] double orbitFocalLength(QSizeF viewport);

} // namespace lectorio
