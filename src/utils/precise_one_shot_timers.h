#pragma once

// One-shot timers on the Qt event loop that keep to the millisecond, for
// debounces whose length is part of what they promise.

#include "utils/one_shot_timer.h"

namespace lectorio {

[[nodiscard]] OneShotTimers preciseEventLoopTimers();

} // namespace lectorio
