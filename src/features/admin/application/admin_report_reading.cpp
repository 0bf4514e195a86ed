/*
 * Turns members of a parsed report into counts, texts, dates and labels. The strict readers hand
 * the object to the shared json helpers and let a JsonError pass to the caller, while the tolerant
 * ones look the key up themselves and settle for 0, "null" or a fallback. Dates are read through
 * textAt, and labels by a scan of the caller's table.
 */
#include "features/admin/application/admin_report_reading.h"

#include "utils/json_lenient.h"
#include "utils/json_numbers.h"
#include "utils/micro_date_time.h"

#include <limits>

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

std::optional<QString> optionalText(const Json &object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return json::toQString(*it);
}

QString textOr(const Json &object, std::string_view key, const QString &fallback)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? fallback : json::textForm(*it);
}

std::optional<QDateTime> dateAt(const Json &object, std::string_view key)
{
    // An absent member arrives here as the text "null", which is no date, so it ends as none
    // without a check of its own.
    const auto moment = MicroDateTime::parse(textAt(object, key));
    return moment ? std::optional<QDateTime>(moment->toDateTime()) : std::nullopt;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // Two numbers overflow only when their signs agree, so the sign of b tells which limit was
    // passed: max + 1 stays max, min + -1 stays min.
    if (__builtin_add_overflow(a, b, &sum))
        return b < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return sum;
}

std::optional<QString> findLabel(std::span<const AdminLabel> table, const QString &id)
{
    for (const AdminLabel &row : table) {
        // Ids are compared as Latin-1 and labels decoded as UTF-8, so only labels may go beyond
        // ASCII. The first matching row wins.
        if (id == QLatin1String(row.id))
            return QString::fromUtf8(row.label);
    }
    return std::nullopt;
}

QString labelFor(std::span<const AdminLabel> table, const QString &id)
{
    return findLabel(table, id).value_or(id);
}

} // namespace lectorio::admin_json
