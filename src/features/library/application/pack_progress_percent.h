#pragma once

#include <cmath>
#include <algorithm>

namespace lectorio {

// A download fraction as a whole percent, held between 0 and 100, halves away from zero.
[[nodiscard]] inline int packProgressPercent(double fraction)
{
    return int(std::lround(std::clamp(fraction * 100.0, 0.0, 100.0)));
}

} // namespace lectorio
