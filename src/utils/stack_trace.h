#pragma once

#include <QString>

namespace lectorio {

// The calling thread's stack, one frame a line, for error reports.
[[nodiscard]] QString currentStackTrace();

} // namespace lectorio
