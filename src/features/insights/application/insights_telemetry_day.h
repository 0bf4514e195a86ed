#pragma once

#include "services/telemetry/telemetry_counts.h"
#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One local day of dashboard use: openings, openings and switches by scope
// ("book", "chapter"), openings by book key, and per section its views, time
// in view and touches.
struct InsightsTelemetryDay final {
    QString day;
    qint64 opens = 0;
    TelemetryCounts scopes;
    TelemetryCounts books;
    TelemetryCounts views;
    TelemetryCounts ms;
    TelemetryCounts touches;

    explicit InsightsTelemetryDay(QString dayKey = {}) : day(std::move(dayKey)) {}

    [[nodiscard]] bool isEmpty() const;
    // {"day", "opens", "scopes", "books", "views", "ms", "touches"}.
    [[nodiscard]] Json toJson() const;
    // None unless value is an object with a text "day".
    [[nodiscard]] static std::optional<InsightsTelemetryDay> fromJson(const Json &value);
    // The parameters of "record_insights_activity"; empty maps are left out.
    [[nodiscard]] Json toPayload(const QString &deviceId) const;
    // Adds the other day's openings and counts, key by key.
    void absorb(const InsightsTelemetryDay &other);

    friend bool operator==(const InsightsTelemetryDay &, const InsightsTelemetryDay &) = default;
};

// "b_" and the book id in lower case with every other run than a-z and 0-9
// as one "_", trimmed of "_", at most 40 characters ("1-samuel": "b_1_samuel").
[[nodiscard]] QString insightsBookKey(const QString &bookId);

} // namespace lectorio
