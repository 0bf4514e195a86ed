#include "features/admin/application/admin_report_reading.h"

#include "utils/json_lenient.h"
#include "utils/json_numbers.h"

namespace lectorio {

qint64 _int(const Json &value)
{
    return json::truncatedValue(value).value_or(0);
}

} // namespace lectorio

namespace lectorio::admin_json {

qint64 strictCount(const Json &object, std::string_view key)
{
    return strictCountOrNone(object, key).value_or(0);
}

std::optional<qint64> strictCountOrNone(const Json &object, std::string_view key)
{
    return json::optionalTruncated(object, key);
}

std::optional<double> strictReal(const Json &object, std::string_view key)
{
    return json::optionalNumber(object, key);
}

qint64 tolerantCount(const Json &object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() ? 0 : _int(*it);
}

QString textAt(const Json &object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() ? QStringLiteral("null") : json::textForm(*it);
}

QString labelFor(std::span<const AdminLabel> table, const QString &id)
{
    for (const AdminLabel &row : table) {
        if (id == QLatin1String(row.id))
            return QLatin1String(row.label);
    }
    return id;
}

} // namespace lectorio::admin_json
