#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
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

// One local day of reader use: page openings, sheet and panel openings,
// each panel's time on screen, and reader actions.
struct BibleTelemetryDay {
    QString day;
    qint64 opens = 0;
    TelemetryCounts sheets;
    TelemetryCounts panels;
    TelemetryCounts ms;
    TelemetryCounts actions;
    // Panel time stored for this day by earlier runs; never saved.
    TelemetryCounts priorDwell;

    explicit BibleTelemetryDay(QString dayKey = {}) : day(std::move(dayKey)) {}

    // The prior dwell does not count.
    [[nodiscard]] bool isEmpty() const;
    // {"day", "opens", "sheets", "panels", "ms", "actions"}.
    [[nodiscard]] Json toJson() const;
    // None unless value is an object with a text "day".
    [[nodiscard]] static std::optional<BibleTelemetryDay> fromJson(const Json &value);
    // "p_device_id", "p_day", "p_platform", "p_opens", then "p_sheet_opens",
    // "p_panel_opens", "p_panel_ms" and "p_actions" when not empty.
    [[nodiscard]] Json toPayload(const QString &deviceId) const;
    // Adds the other day's opens and counts, name by name.
    void absorb(const BibleTelemetryDay &other);
    // ms becomes the prior dwell plus this run's totals, each at most capMs.
    void setDwell(const QMap<QString, qint64> &runTotals, qint64 capMs);
    void freezePriorDwell() { priorDwell = ms; }
};

// The local date of `now` as "yyyy-MM-dd".
[[nodiscard]] QString bibleTodayKey(const QDateTime &now);

} // namespace lectorio
