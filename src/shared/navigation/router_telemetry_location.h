#pragma once

#include <QString>

namespace lectorio {

class Router;

// The location feature telemetry is told: the top-most page's location (a
// failed match carries the location that was asked for); "" with no page.
[[nodiscard]] QString telemetryLocationOf(const Router &router);

} // namespace lectorio
