#pragma once

// One local day of devotional use on this device, with its stored form and
// the arguments of "record_devotional_activity".

#include "services/devotional/progress/devotional_step.h"
#include "services/telemetry/telemetry_counts.h"
#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// "scripture", "topic_quiz", "lexicon_quiz", "word_study", …
[[nodiscard]] QString devotionalTelemetryKindKey(DevotionalStepKind kind);

struct DevotionalTelemetryDay final {
    QString day;
    qint64 opens = 0;
    qint64 sessionsStarted = 0;
    qint64 sessionsCompleted = 0;
    TelemetryCounts stepOpens;
    TelemetryCounts stepDone;
    TelemetryCounts stepMs;
    qint64 quizRight = 0;
    qint64 quizWrong = 0;
    qint64 maxLevel = 0;
    qint64 streak = 0;
    bool banked = false;
    qint64 stepsDone = 0;
    std::optional<QString> readingMode;
    std::optional<QString> depth;
    qint64 planChapters = 0;
    qint64 planBooks = 0;

    explicit DevotionalTelemetryDay(QString dayKey = {}) : day(std::move(dayKey)) {}

    // No openings, sessions or step counts; quiz counts and stamps do not count.
    [[nodiscard]] bool isEmpty() const;
    // Every field under its own name, absent texts as null.
    [[nodiscard]] Json toJson() const;
    // None unless an object with a text "day" and texts or null for the mode and depth.
    [[nodiscard]] static std::optional<DevotionalTelemetryDay> fromJson(const Json &value);
    // Empty maps and absent texts are left out.
    [[nodiscard]] Json toPayload(const QString &deviceId) const;
    // Counts add, highs take the larger, texts keep their own unless absent.
    void absorb(const DevotionalTelemetryDay &other);

    friend bool operator==(const DevotionalTelemetryDay &, const DevotionalTelemetryDay &) = default;
};

} // namespace lectorio
