#pragma once

// The two modes of the paths tab.

#include <QString>

namespace lectorio {

enum class PathsMode { catechism, trivia };

// "catechism" or "trivia": the stored mode and the telemetry key.
[[nodiscard]] inline QString pathsModeName(PathsMode mode)
{
    return mode == PathsMode::catechism ? QStringLiteral("catechism") : QStringLiteral("trivia");
}

// How a path tile stands in its set.
enum class PathTileState { done, active, locked };

} // namespace lectorio
