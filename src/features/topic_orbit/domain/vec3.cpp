/*
 * Implements the vector arithmetic behind the cloud and its curves. The functions keep no state
 * but the table of directions, which is filled on first use. rotate and slerp rely on unit-length
 * input and do not check it.
 */
#include "features/topic_orbit/domain/vec3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

double Vec3::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

Vec3 Vec3::normalized() const
{
    const double l = length();
    if (l == 0.0)
        return *this;
    return {x / l, y / l, z / l};
}

Vec3 Vec3::cross(const Vec3 &a, const Vec3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 Vec3::arcControl(const Vec3 &a, const Vec3 &b)
{
    const Vec3 mid = (a + b) * 0.5;
    // With a midpoint this close to the origin the outward direction is unreliable or undefined,
    // so up is used.
    const Vec3 out = mid.length() > 1.0 ? mid.normalized() : Vec3{0, 1, 0};
    // From (10,0,0) to (0,10,0) the chord is about 14.14, so the control point lies about 2.55
    // beyond the midpoint.
    return mid + out * ((a - b).length() * 0.18);
}

Vec3 Vec3::bezier(const Vec3 &a, const Vec3 &control, const Vec3 &b, double t)
{
    const double u = 1.0 - t;
    return a * (u * u) + control * (2.0 * u * t) + b * (t * t);
}

Vec3 Vec3::lerp(const Vec3 &a, const Vec3 &b, double t)
{
    return a + (b - a) * t;
}

Vec3 Vec3::rotate(const Vec3 &v, const Vec3 &k, double theta)
{
    const double c = std::cos(theta);
    return v * c + cross(k, v) * std::sin(theta) + k * (dot(k, v) * (1.0 - c));
}

Vec3 Vec3::slerp(const Vec3 &a, const Vec3 &b, double t)
{
    const double d = std::clamp(dot(a, b), -1.0, 1.0);
    // Here sin(theta) is close to 0 and the division at the end would lose its precision, so a
    // straight blend is normalized instead.
    if (d > 0.9995)
        return lerp(a, b, t).normalized();
    if (d < -0.9995) {
        // The helper must not be parallel to a, or the cross product would vanish and leave no
        // axis.
        const Vec3 helper = std::abs(a.y) >= 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 axis = cross(a, helper).normalized();
        return rotate(a, axis, t * std::numbers::pi);
    }
    const double theta = std::acos(d);
    const double s = std::sin(theta);
    return a * (std::sin((1.0 - t) * theta) / s) + b * (std::sin(t * theta) / s);
}

const QList<Vec3> &Vec3::fibonacciSphere()
{
    static const QList<Vec3> directions = [] {
        constexpr int count = 96;
        const double golden = (3.0 - std::sqrt(5.0)) * std::numbers::pi;
        QList<Vec3> all;
        all.reserve(count);
        for (int i = 0; i < count; ++i) {
            // The half step keeps y off the poles: it runs from 1 - 1/96 down to -1 + 1/96.
            const double y = 1.0 - (i + 0.5) * 2.0 / count;
            const double r = std::sqrt(1.0 - y * y);
            const double phi = i * golden;
            all.append({std::cos(phi) * r, y, std::sin(phi) * r});
        }
        return all;
    }();
    return directions;
}

} // namespace lectorio
