#pragma once

#include "services/telemetry/telemetry_counts.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <utility>

namespace lectorio {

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
