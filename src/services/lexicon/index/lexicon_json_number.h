#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace lectorio {

// A JSON number truncated to an int; none for anything else and for a number
// that does not fit, so a count from a file can never overflow.
template <typename BasicJson> [[nodiscard]] std::optional<int> lexiconFileInteger(const BasicJson &value)
{
    constexpr auto low = double(std::numeric_limits<int>::min());
    constexpr auto high = double(std::numeric_limits<int>::max());
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        return number <= std::uint64_t(std::numeric_limits<int>::max()) ? std::optional<int>(int(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.template get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                   ? std::optional<int>(int(number))
                   : std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.template get<double>());
        return std::isfinite(number) && number >= low && number <= high ? std::optional<int>(int(number)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace lectorio
