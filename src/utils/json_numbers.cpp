/*
 * Reads number fields as int or qint64 in two ways: the plain readers accept only JSON integers,
 * while the truncating ones also take reals and drop the fraction. Both narrow to int through
 * fitInt, which throws instead of changing the number.
 */
#include "utils/json_numbers.h"

#include <cmath>
#include <limits>
#include <string>

namespace lectorio::json {

namespace {

int fitInt(qint64 value, std::string_view key)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw JsonError(std::string(key) + ": " + std::to_string(value) + " is out of range");
    return int(value);
}

} // namespace

int requireIntField(const Json &object, std::string_view key) { return fitInt(requireInt(object, key), key); }

std::optional<int> optionalIntField(const Json &object, std::string_view key)
{
    const auto value = optionalInt(object, key);
    if (!value)
        return std::nullopt;
    return fitInt(*value, key);
}

int intFieldOr(const Json &object, std::string_view key, int fallback)
{
    return optionalIntField(object, key).value_or(fallback);
}

std::optional<qint64> truncatedValue(const Json &value)
{
    if (value.is_number_integer()) {
        // The library keeps large positive integers unsigned; 9223372036854775808 would turn
        // negative as a qint64, so it gives none.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.get<qint64>();
    }
    if (!value.is_number())
        return std::nullopt;
    // Rounds toward zero, so 2.9 gives 2 and -2.9 gives -2. The range is checked before the cast,
    // since casting a double that does not fit is undefined.
    const double truncated = std::trunc(value.get<double>());
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(truncated) || truncated >= 9223372036854775808.0 || truncated < -9223372036854775808.0)
        return std::nullopt;
    return qint64(truncated);
}

std::optional<qint64> optionalTruncated(const Json &object, std::string_view key)
{
    const Json *value = optional(object, key, Type::Number);
    if (!value)
        return std::nullopt;
    // None here means the number does not fit, as a missing or null field has already returned.
    const auto truncated = truncatedValue(*value);
    if (!truncated)
        throw JsonError(std::string(key) + ": number is out of range");
    return truncated;
}

qint64 requireTruncated(const Json &object, std::string_view key)
{
    (void)required(object, key, Type::Number);
    // Always holds a value here: required() has thrown for a missing or null field, and
    // optionalTruncated throws when the number is out of range.
    return *optionalTruncated(object, key);
}

int requireTruncatedInt(const Json &object, std::string_view key) { return fitInt(requireTruncated(object, key), key); }

std::optional<int> optionalTruncatedInt(const Json &object, std::string_view key)
{
    const auto value = optionalTruncated(object, key);
    if (!value)
        return std::nullopt;
    return fitInt(*value, key);
}

} // namespace lectorio::json
