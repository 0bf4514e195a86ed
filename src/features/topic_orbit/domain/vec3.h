#pragma once

// A 3D vector of the orbit maps and the topic cloud. Every operation answers
// a new vector.

#include <QList>

namespace lectorio {

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    [[nodiscard]] Vec3 operator+(const Vec3 &b) const { return {x + b.x, y + b.y, z + b.z}; }
    [[nodiscard]] Vec3 operator-(const Vec3 &b) const { return {x - b.x, y - b.y, z - b.z}; }
    [[nodiscard]] Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    [[nodiscard]] bool operator==(const Vec3 &) const = default;

    [[nodiscard]] double length() const;
    // Unchanged when the length is exactly 0.
    [[nodiscard]] Vec3 normalized() const;

    [[nodiscard]] static double dot(const Vec3 &a, const Vec3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    [[nodiscard]] static Vec3 cross(const Vec3 &a, const Vec3 &b);
    [[nodiscard]] static Vec3 lerp(const Vec3 &a, const Vec3 &b, double t);
    // v turned about the unit axis k by theta radians.
    [[nodiscard]] static Vec3 rotate(const Vec3 &v, const Vec3 &k, double theta);
    // Spherical interpolation between unit vectors; nearly opposite ones turn
    // about an axis perpendicular to a.
    [[nodiscard]] static Vec3 slerp(const Vec3 &a, const Vec3 &b, double t);
    // The control point that bows the curve from a to b outwards from the
    // origin by 18% of its length (upwards when the midpoint is near the origin).
    [[nodiscard]] static Vec3 arcControl(const Vec3 &a, const Vec3 &b);
    // The point at t of the quadratic curve from a through control to b.
    [[nodiscard]] static Vec3 bezier(const Vec3 &a, const Vec3 &control, const Vec3 &b, double t);
    // 96 unit directions spread evenly over the sphere, from the top (y near 1)
    // to the bottom; computed once.
    [[nodiscard]] static const QList<Vec3> &fibonacciSphere();
};

} // namespace lectorio
