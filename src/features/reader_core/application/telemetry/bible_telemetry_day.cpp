/*
 * Converts one day's record to and from its stored JSON, builds the payload for the backend, and
 * merges counts and panel time. Stored time and this run's time are kept apart through priorDwell,
 * so ms can be worked out afresh at each flush.
 */
#include "features/reader_core/application/telemetry/bible_telemetry_day.h"

#include "services/telemetry/telemetry_streams.h"
#include "utils/json_numbers.h"

#include <algorithm>

namespace lectorio {

bool BibleTelemetryDay::isEmpty() const
{
    return opens == 0 && sheets.isEmpty() && panels.isEmpty() && ms.isEmpty() && actions.isEmpty();
}

Json BibleTelemetryDay::toJson() const
{
    return Json{{"day", day},
                {"opens", opens},
                {"sheets", sheets.toJson()},
                {"panels", panels.toJson()},
                {"ms", ms.toJson()},
                {"actions", actions.toJson()}};
}

std::optional<BibleTelemetryDay> BibleTelemetryDay::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto dayValue = value.find("day");
    if (dayValue == value.end() || !dayValue->is_string())
        return std::nullopt;
    BibleTelemetryDay record(QString::fromStdString(dayValue->get<std::string>()));
    // Only "day" is required; an absent member is handed on as a null value instead of rejecting
    // the record.
    const auto member = [&value](const char *key) {
        const auto found = value.find(key);
        return found == value.end() ? Json() : *found;
    };
    record.opens = json::truncatedValue(member("opens")).value_or(0);
    record.sheets = TelemetryCounts::fromJson(member("sheets"));
    record.panels = TelemetryCounts::fromJson(member("panels"));
    record.ms = TelemetryCounts::fromJson(member("ms"));
    record.actions = TelemetryCounts::fromJson(member("actions"));
    return record;
}

Json BibleTelemetryDay::toPayload(const QString &deviceId) const
{
    // Totals for the whole day, not increments. "p_opens" is present even at 0, while an empty
    // group leaves its key out.
    Json payload{{"p_device_id", deviceId}, {"p_day", day}, {"p_platform", telemetryPlatform()}, {"p_opens", opens}};
    if (!sheets.isEmpty())
        payload["p_sheet_opens"] = sheets.toJson();
    if (!panels.isEmpty())
        payload["p_panel_opens"] = panels.toJson();
    if (!ms.isEmpty())
        payload["p_panel_ms"] = ms.toJson();
    if (!actions.isEmpty())
        payload["p_actions"] = actions.toJson();
    return payload;
}

// The other record's priorDwell is not merged, so a caller that absorbs stored time follows with
// freezePriorDwell().
void BibleTelemetryDay::absorb(const BibleTelemetryDay &other)
{
    opens += other.opens;
    for (const auto &[from, into] : {std::pair{&other.sheets, &sheets}, std::pair{&other.panels, &panels},
                                     std::pair{&other.ms, &ms}, std::pair{&other.actions, &actions}})
        for (const auto &[key, count] : from->entries())
            into->add(key, count);
}

void BibleTelemetryDay::setDwell(const QMap<QString, qint64> &runTotals, qint64 capMs)
{
    // Starts from the prior dwell, not from ms, so repeated calls with growing run totals do not
    // add the same time twice. The cap applies to the sum: 14000000 prior and 600000 run make
    // 14600000, stored as 14400000.
    TelemetryCounts sum = priorDwell;
    for (auto it = runTotals.cbegin(); it != runTotals.cend(); ++it)
        sum.add(it.key(), it.value());
    ms.clear();
    for (const auto &[key, total] : sum.entries())
        ms.add(key, std::min(total, capMs));
}

// Converted to local time before the date is taken, as a UTC time can fall on a different local
// day.
QString bibleTodayKey(const QDateTime &now) { return telemetryDayKey(now.toLocalTime().date()); }

} // namespace lectorio
