#pragma once

// Enums whose values are stored and shown by name: a table of names in value
// order, an exact (case-sensitive) lookup with a fallback, and the
// "Type.value" text form.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace lectorio {

template <typename Enum, std::size_t N>
[[nodiscard]] Enum enumByName(const std::array<const char *, N> &names, const std::optional<QString> &name,
                              Enum fallback)
{
    for (std::size_t i = 0; name && i < N; ++i) {
        if (*name == QLatin1String(names[i]))
            return Enum(i);
    }
    return fallback;
}

template <typename Enum, std::size_t N>
[[nodiscard]] QString enumText(const char *typeName, const std::array<const char *, N> &names, Enum value)
{
    return QLatin1String(typeName) + QLatin1Char('.') + QLatin1String(names[std::size_t(value)]);
}

} // namespace lectorio
