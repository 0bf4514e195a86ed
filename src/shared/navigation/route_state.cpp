#include "shared/navigation/route_state.h"

namespace lectorio {

std::optional<QString> RouteState::queryValue(const QString &key) const { return lastQueryValue(query, key); }

QString RouteState::queryValueOr(const QString &key, const QString &fallback) const
{
    return queryValue(key).value_or(fallback);
}

std::optional<int> RouteState::queryInt(const QString &key) const
{
    const auto value = queryValue(key);
    // Lenient: surrounding white space is ignored; anything else but digits is absent.
    return value ? parseInteger(QStringView(*value).trimmed()) : std::nullopt;
}

bool RouteState::queryFlag(const QString &key, const QString &text) const
{
    return queryValue(key) == text;
}

} // namespace lectorio
