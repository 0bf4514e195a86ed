#pragma once

// Lenient readers for marks that arrive in side-cars and online chapters:
// malformed entries are skipped, never thrown.

#include "utils/json.h"

#include <optional>
#include <string>

namespace lectorio::wire {

// A decimal integer key such as "12" or "-3"; anything else gives none.
[[nodiscard]] std::optional<int> intKey(const std::string &key);
// A JSON integer (2.0 is not one) that fits an int.
[[nodiscard]] std::optional<int> integer(const Json &value);
// Any JSON number truncated toward zero.
[[nodiscard]] std::optional<int> truncated(const Json &value);

} // namespace lectorio::wire
