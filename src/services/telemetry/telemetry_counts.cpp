#include "services/telemetry/telemetry_counts.h"

#include "platform/preference_store.h"
#include "utils/json_numbers.h"

namespace lectorio {

qint64 TelemetryCounts::value(const QString &name) const
{
    for (const auto &[key, count] : _entries)
        if (key == name)
            return count;
    return 0;
}

qint64 TelemetryCounts::bump(const QString &name)
{
    add(name, 1);
    return value(name);
}

void TelemetryCounts::add(const QString &name, qint64 amount)
{
    for (auto &[key, count] : _entries) {
        if (key == name) {
            count += amount;
            return;
        }
    }
    _entries.append({name, amount});
}

Json TelemetryCounts::toJson() const
{
    Json object = Json::object();
    for (const auto &[key, count] : _entries)
        object[key.toStdString()] = count;
    return object;
}

TelemetryCounts TelemetryCounts::fromJson(const Json &value)
{
    TelemetryCounts counts;
    if (!value.is_object())
        return counts;
    for (auto it = value.begin(); it != value.end(); ++it)
        if (const std::optional<qint64> count = json::truncatedValue(it.value()))
            counts.add(QString::fromStdString(it.key()), *count);
    return counts;
}

std::optional<Json> storedTelemetryRecord(const QString &key)
{
    const std::optional<QString> text = PreferenceStore::instance().getString(key);
    if (!text)
        return std::nullopt;
    return json::parseOrNone(*text);
}

} // namespace lectorio
