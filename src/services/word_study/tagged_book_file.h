#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lectorio {

// The asset path of a tagged book ("assets/tagged_text/TAGNT_john.json");
// none unless the book id is a canon book id and the source a plain id, so a
// route or a file can never steer the read elsewhere.
[[nodiscard]] std::optional<QString> taggedBookAssetPath(const QString &sourceCode, const QString &bookId);

// A decimal integer written as the whole text; none when it is not one or
// does not fit an int.
[[nodiscard]] inline std::optional<int> parseTaggedInteger(std::string_view text)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// A scalar's text form (texts as they are, numbers and booleans written
// out); null, arrays and objects give "".
template <typename BasicJson> [[nodiscard]] QString taggedScalarText(const BasicJson &value)
{
    if (value.is_string())
        return QString::fromStdString(value.template get_ref<const typename BasicJson::string_t &>());
    if (value.is_number_unsigned())
        return QString::number(value.template get<quint64>());
    if (value.is_number_integer())
        return QString::number(value.template get<qint64>());
    if (value.is_number_float())
        return QString::number(value.template get<double>());
    if (value.is_boolean())
        return value.template get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Element `position` of a tagged token array as text, "" when missing.
template <typename BasicJson> [[nodiscard]] QString taggedTokenText(const BasicJson &token, std::size_t position)
{
    return position < token.size() ? taggedScalarText(token.at(position)) : QString();
}

} // namespace lectorio
