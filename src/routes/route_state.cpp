/*
 * Reads query values from a navigation state; the typed readers all go through queryValue and so
 * share its rule for repeated keys.
 */
#include "routes/route_state.h"

namespace lectorio {

std::optional<QString> RouteState::queryValue(const QString &key) const
{
    // Searching from the back makes the last occurrence win: "a=1&a=2" gives "2".
    for (auto it = query.crbegin(); it != query.crend(); ++it)
        if (it->first == key)
            return it->second;
    return std::nullopt;
}

QString RouteState::queryValueOr(const QString &key, const QString &fallback) const
{
    return queryValue(key).value_or(fallback);
}

std::optional<int> RouteState::queryInt(const QString &key) const
{
    const auto value = queryValue(key);
    return value ? parseInteger(*value) : std::nullopt;
}

bool RouteState::queryFlag(const QString &key, const QString &text) const
{
    // An absent key equals no text, not even an empty one.
    return queryValue(key) == text;
}

} // namespace lectorio
