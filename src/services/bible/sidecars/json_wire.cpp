/*
 * Reads ints from JSON keys and values, giving none where a value does not fit so that callers can
 * skip it. truncated builds on integer, and either can serve as the reader for intList.
 */
#include "services/bible/sidecars/json_wire.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lectorio::wire {

std::optional<int> intKey(const std::string &key)
{
    const char *begin = key.data();
    const char *end = begin + key.size();
    if (begin != end && *begin == '+')
        ++begin;
    // from_chars takes a minus but no plus, so the plus is skipped above; without this check "+-3"
    // would then read as -3.
    if (begin == end || (begin != key.data() && *begin == '-'))
        return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // ec catches numbers too large for an int, and ptr catches trailing text as in "12a".
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<int> integer(const Json &value)
{
    // Unsigned values also count as is_number_integer, so they are taken first; one above the
    // int64 range would otherwise wrap before it was compared.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > std::uint64_t(std::numeric_limits<int>::max()))
            return std::nullopt;
        return int(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
            return std::nullopt;
        return int(v);
    }
    return std::nullopt;
}

std::optional<int> truncated(const Json &value)
{
    if (!value.is_number())
        return std::nullopt;
    if (const auto exact = integer(value))
        return exact;
    const double d = std::trunc(value.get<double>());
    // Converting a double outside the range of int is undefined, so the range is checked before
    // the cast. 2.7 gives 2, -2.7 gives -2, and 3000000000 gives none.
    if (!std::isfinite(d) || d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(d);
}

QList<int> intList(const Json &object, const char *key, std::optional<int> (*read)(const Json &))
{
    QList<int> out;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array())
        return out;
    for (const Json &item : *it)
        if (const std::optional<int> n = read(item))
            out.push_back(*n);
    return out;
}

} // namespace lectorio::wire
