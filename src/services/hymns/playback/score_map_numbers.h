#pragma once

// How the score map's readers turn JSON numbers into integers, clamped so
// that no hostile value overflows.

#include "utils/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lectorio::score_map {

inline double clampedToInt64(double value)
{
    constexpr double kLimit = 9.0e15; // well inside qint64 and exact in a double
    return std::clamp(value, -kLimit, kLimit);
}

// Toward zero, as "truncated" in the format.
[[nodiscard]] inline qint64 truncated(const Json &number)
{
    if (number.is_number_integer())
        return number.get<qint64>();
    return qint64(std::trunc(clampedToInt64(number.get<double>())));
}

// Halves away from zero.
[[nodiscard]] inline qint64 rounded(const Json &number)
{
    if (number.is_number_integer())
        return number.get<qint64>();
    return qint64(std::llround(clampedToInt64(number.get<double>())));
}

[[nodiscard]] inline int toInt32(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace lectorio::score_map
