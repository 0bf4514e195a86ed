#pragma once

#include "utils/ecma_white_space.h"

#include <QString>

namespace lectorio {

// The white space of the note editor's patterns (see ecmaWhiteSpaceClass).
[[nodiscard]] inline QString noteWhiteSpaceClass() { return ecmaWhiteSpaceClass(); }

} // namespace lectorio
