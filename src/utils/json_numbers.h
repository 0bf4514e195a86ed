#pragma once

// Integer readers for formats whose numbers are counts and positions: values
// outside int fail like a wrong type, and "number" columns (any JSON number)
// are truncated toward zero.

#include "utils/json.h"

#include <optional>
#include <string_view>

namespace lectorio::json {

[[nodiscard]] int requireIntField(const Json &object, std::string_view key);
[[nodiscard]] std::optional<int> optionalIntField(const Json &object, std::string_view key);
[[nodiscard]] int intFieldOr(const Json &object, std::string_view key, int fallback);

// Any JSON number, truncated toward zero; one beyond the 64-bit range fails.
[[nodiscard]] qint64 requireTruncated(const Json &object, std::string_view key);
[[nodiscard]] std::optional<qint64> optionalTruncated(const Json &object, std::string_view key);
[[nodiscard]] int requireTruncatedInt(const Json &object, std::string_view key);
[[nodiscard]] std::optional<int> optionalTruncatedInt(const Json &object, std::string_view key);

// A number value (not under a key), truncated toward zero, when it fits.
[[nodiscard]] std::optional<qint64> truncatedValue(const Json &value);

} // namespace lectorio::json
