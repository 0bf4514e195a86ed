/*
 * Converts a day's counters between the maps in memory, the stored JSON and the payload for the
 * backend. toJson writes both maps even when they are empty, and fromJson reads them back
 * leniently, so a damaged entry costs that entry and not the day.
 */
#include "features/telemetry/application/feature_telemetry_day.h"

#include "services/telemetry/telemetry_streams.h"
#include "utils/json_numbers.h"

namespace lectorio {

namespace {

Json countsJson(const QMap<QString, qint64> &counts)
{
    Json object = Json::object();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        object[it.key().toStdString()] = it.value();
    return object;
}

// {"bible": 3.7, "notes": "x"} yields only "bible" with 3.
QMap<QString, qint64> countsOf(const Json &record, const char *key)
{
    QMap<QString, qint64> counts;
    const auto member = record.find(key);
    if (member == record.end() || !member->is_object())
        return counts;
    for (auto it = member->begin(); it != member->end(); ++it) {
        if (const std::optional<qint64> value = json::truncatedValue(it.value()))
            counts.insert(QString::fromStdString(it.key()), *value);
    }
    return counts;
}

// A key missing from into starts at 0: "bible" 2 plus "bible" 3 and "notes" 1 gives 5 and 1.
void addCounts(QMap<QString, qint64> &into, const QMap<QString, qint64> &from)
{
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        into[it.key()] += it.value();
}

} // namespace

Json FeatureTelemetryDay::toJson() const
{
    return Json{{"day", day}, {"opens", countsJson(opens)}, {"ms", countsJson(ms)}};
}

std::optional<FeatureTelemetryDay> FeatureTelemetryDay::fromJson(const Json &value)
{
    const std::optional<QString> day = value.is_object() ? json::stringIfText(value, "day") : std::nullopt;
    if (!day)
        return std::nullopt;
    FeatureTelemetryDay record(*day);
    record.opens = countsOf(value, "opens");
    record.ms = countsOf(value, "ms");
    return record;
}

Json FeatureTelemetryDay::toPayload(const QString &deviceId) const
{
    Json payload = Json{{"p_device_id", deviceId}, {"p_day", day}, {"p_platform", telemetryPlatform()}};
    if (!opens.isEmpty())
        payload["p_screen_opens"] = countsJson(opens);
    if (!ms.isEmpty())
        payload["p_screen_ms"] = countsJson(ms);
    return payload;
}

// The days are not compared, so the caller has to make sure that both records belong to the same
// one. Absorbing a record twice counts it twice.
void FeatureTelemetryDay::absorb(const FeatureTelemetryDay &other)
{
    addCounts(opens, other.opens);
    addCounts(ms, other.ms);
}

} // namespace lectorio
