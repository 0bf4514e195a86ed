#pragma once

// One local day's counters of the paths tab, in both its modes: the record
// saved on the device and sent as "record_paths_activity".

#include "services/telemetry/telemetry_counts.h"
#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

struct PathsTelemetryDay {
    QString day; // "yyyy-MM-dd", local
    qint64 opens = 0;
    TelemetryCounts modeOpens; // by "catechism" or "trivia"
    TelemetryCounts modeMs;
    qint64 pathsStarted = 0;
    qint64 pathsCompleted = 0;
    TelemetryCounts pathAnswers; // by question kind
    TelemetryCounts pathRight;
    qint64 triviaStarted = 0;
    qint64 triviaCompleted = 0;
    qint64 triviaChapters = 0; // finished chapter-scope rounds
    TelemetryCounts triviaAnswers; // by difficulty
    TelemetryCounts triviaRight;
    TelemetryCounts triviaScopes;
    TelemetryCounts triviaLevels; // not counted for chapter rounds
    // Highest values seen this day.
    qint64 pathsDone = 0;
    qint64 chaptersDone = 0;
    qint64 booksDone = 0;
    qint64 bestMediumRun = 0;
    qint64 bestHardRun = 0;
    bool banked = false;

    PathsTelemetryDay() = default;
    explicit PathsTelemetryDay(QString dayKey) : day(std::move(dayKey)) {}

    [[nodiscard]] bool isEmpty() const;
    // Every field, in declaration order.
    [[nodiscard]] Json toJson() const;
    // None unless an object with a text "day"; other numbers are 0, other maps empty.
    [[nodiscard]] static std::optional<PathsTelemetryDay> fromJson(const Json &value);
    // "p_device_id", "p_day", "p_platform", then every field; empty maps left out.
    [[nodiscard]] Json toPayload(const QString &deviceId) const;
    // Sums counts and maps, takes the larger of the highest values, banked when either is.
    void absorb(const PathsTelemetryDay &other);

    friend bool operator==(const PathsTelemetryDay &, const PathsTelemetryDay &) = default;
};

} // namespace lectorio
