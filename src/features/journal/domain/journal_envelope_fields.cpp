/*
 * Reads trimmed texts and whole seconds from envelope objects, formats seconds for display, and
 * parses the envelope itself, leaving type errors to the caller.
 */
#include "features/journal/domain/journal_envelope_fields.h"

#include <cmath>
#include <limits>
#include <string>

namespace lectorio {

QString journalTrimmedText(const Json &object, std::string_view key)
{
    return json::optionalString(object, key).value_or(QString()).trimmed();
}

std::optional<int> journalTruncatedInt(const Json &object, std::string_view key)
{
    const std::optional<double> value = json::optionalNumber(object, key);
    if (!value)
        return std::nullopt;
    const double truncated = std::trunc(*value);
    // Tested after truncation, so 2147483647.9 still fits; the negated form also rejects a value
    // that is not a number.
    if (!(truncated >= double(std::numeric_limits<int>::min()) && truncated <= double(std::numeric_limits<int>::max())))
        throw JsonError("key \"" + std::string(key) + "\": out of range");
    return int(truncated);
}

QString journalTimestampLabel(std::optional<int> seconds)
{
    if (!seconds)
        return {};
    // Negative seconds show as "0:00"; 65 gives "1:05".
    const int total = std::max(0, *seconds);
    return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

std::optional<Json> parseJournalEnvelope(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return json::parseObject(*text);
}

} // namespace lectorio
