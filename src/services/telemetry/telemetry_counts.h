#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace lectorio {

// Counts by name, kept in the order the names first came, as the backend's
// maps are written.
class TelemetryCounts {
public:
    [[nodiscard]] qint64 value(const QString &name) const;
    // Adds one; returns the new count.
    qint64 bump(const QString &name);
    void add(const QString &name, qint64 amount);
    [[nodiscard]] bool isEmpty() const { return _entries.isEmpty(); }
    [[nodiscard]] const QList<std::pair<QString, qint64>> &entries() const { return _entries; }
    void clear() { _entries.clear(); }

    [[nodiscard]] Json toJson() const;
    // An empty map unless value is an object; keeps the entries with a
    // number value, truncated.
    [[nodiscard]] static TelemetryCounts fromJson(const Json &value);

    friend bool operator==(const TelemetryCounts &, const TelemetryCounts &) = default;

private:
    QList<std::pair<QString, qint64>> _entries;
};

// The JSON a recorder stored under the preference key; none when the key is
// missing or does not hold JSON.
[[nodiscard]] std::optional<Json> storedTelemetryRecord(const QString &key);

} // namespace lectorio
