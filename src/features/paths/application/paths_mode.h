#pragma once

// The two modes of the paths tab.

namespace lectorio {

enum class PathsMode { catechism, trivia };

// How a path tile stands in its set.
enum class PathTileState { done, active, locked };

} // namespace lectorio
