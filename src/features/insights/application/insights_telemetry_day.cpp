/*
 * Holds the conversions of one day's counts: to and from the JSON kept on the device, and to the
 * parameters of the send. A stored record read by fromJson can be added to a running one with
 * absorb. insightsBookKey makes the keys under which books are counted.
 */
#include "features/insights/application/insights_telemetry_day.h"

#include "services/telemetry/telemetry_streams.h"
#include "utils/json_numbers.h"

#include <QRegularExpression>

namespace lectorio {

bool InsightsTelemetryDay::isEmpty() const
{
    // The day itself is not looked at, so a record with only its date is empty.
    return opens == 0 && scopes.isEmpty() && books.isEmpty() && views.isEmpty() && ms.isEmpty() && touches.isEmpty();
}

Json InsightsTelemetryDay::toJson() const
{
    return Json{{"day", day.toStdString()}, {"opens", opens},          {"scopes", scopes.toJson()},
                {"books", books.toJson()},   {"views", views.toJson()}, {"ms", ms.toJson()},
                {"touches", touches.toJson()}};
}

std::optional<InsightsTelemetryDay> InsightsTelemetryDay::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto dayValue = value.find("day");
    if (dayValue == value.end() || !dayValue->is_string())
        return std::nullopt;
    InsightsTelemetryDay record(QString::fromStdString(dayValue->get<std::string>()));
    // A missing member is handed on as JSON null instead of rejecting the record; only the day is
    // required.
    const auto member = [&value](const char *key) {
        const auto found = value.find(key);
        return found == value.end() ? Json() : *found;
    };
    record.opens = json::truncatedValue(member("opens")).value_or(0);
    record.scopes = TelemetryCounts::fromJson(member("scopes"));
    record.books = TelemetryCounts::fromJson(member("books"));
    record.views = TelemetryCounts::fromJson(member("views"));
    record.ms = TelemetryCounts::fromJson(member("ms"));
    record.touches = TelemetryCounts::fromJson(member("touches"));
    return record;
}

Json InsightsTelemetryDay::toPayload(const QString &deviceId) const
{
    // These four are sent even when there were no openings, unlike the maps below.
    Json payload{{"p_device_id", deviceId.toStdString()},
                 {"p_day", day.toStdString()},
                 {"p_platform", telemetryPlatform().toStdString()},
                 {"p_opens", opens}};
    const auto optionalMap = [&payload](const char *key, const TelemetryCounts &counts) {
        if (!counts.isEmpty())
            payload[key] = counts.toJson();
    };
    optionalMap("p_scope_opens", scopes);
    optionalMap("p_books", books);
    optionalMap("p_section_views", views);
    optionalMap("p_section_ms", ms);
    optionalMap("p_section_touches", touches);
    return payload;
}

namespace {

void insightsSumInto(TelemetryCounts &into, const TelemetryCounts &from)
{
    for (const auto &[key, count] : from.entries())
        into.add(key, count);
}

} // namespace

// Neither compares the days nor remembers what was added: the caller checks that both are of one
// day, and absorbing a record twice doubles its counts.
void InsightsTelemetryDay::absorb(const InsightsTelemetryDay &other)
{
    opens += other.opens;
    insightsSumInto(scopes, other.scopes);
    insightsSumInto(books, other.books);
    insightsSumInto(views, other.views);
    insightsSumInto(ms, other.ms);
    insightsSumInto(touches, other.touches);
}

QString insightsBookKey(const QString &bookId)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    // "Song of Songs" becomes "song_of_songs" and then "b_song_of_songs". An id without any a-z or
    // 0-9 ends as "b_" alone.
    QString key = bookId.toLower().replace(others, QStringLiteral("_"));
    while (key.startsWith(QLatin1Char('_')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('_')))
        key.chop(1);
    // The limit includes the prefix, so 38 characters of the id remain and longer ids alike up to
    // there share a key.
    return (QStringLiteral("b_") + key).left(40);
}

} // namespace lectorio
