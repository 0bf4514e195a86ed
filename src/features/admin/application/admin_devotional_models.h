#pragma once

// The operators' report on the daily devotional walk over one window, read
// from the admin function's "devotional" object.

#include "features/admin/application/admin_devotional_parts.h"
#include "features/admin/application/admin_devotional_plan.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace lectorio {

// Totals of the days before the walk was redesigned; all zeros when absent.
struct DevotionalHistory {
    qint64 journeyDays = 0;
    qint64 quizAnswers = 0;
    qint64 multiLevelUsers = 0;

    // Tolerant counts; never fails.
    [[nodiscard]] static DevotionalHistory fromJson(const Json &value);
    [[nodiscard]] bool isEmpty() const;
    friend bool operator==(const DevotionalHistory &, const DevotionalHistory &) = default;
};

// A person is an account, or an install when signed out.
struct DevotionalUsage {
    qint64 users = 0;
    qint64 guests = 0;
    qint64 opens = 0;
    qint64 bankedUsers = 0;
    qint64 bankedDays = 0;
    qint64 activeDays = 0;
    qint64 sessionsStarted = 0;
    qint64 sessionsCompleted = 0;
    qint64 quizRight = 0;
    qint64 quizWrong = 0;
    qint64 longestStreak = 0;
    QList<DevotionalStepUsage> steps;
    QList<DevotionalStreakBucket> streaks;
    QList<DevotionalLevelShare> levels;
    QList<DevotionalProgressShare> progress;
    QList<DevotionalDayPoint> daily;
    std::optional<DevotionalRetention> retention;
    QList<DevotionalModeShare> modes;
    QList<DevotionalDepthShare> depths;
    DevotionalReadingProgress reading;
    DevotionalHistory history;

    // None unless value is an object; a strict member of the wrong type
    // throws JsonError naming its path, and no report is made.
    [[nodiscard]] static std::optional<DevotionalUsage> fromJson(const Json &value);

    // People per local day for the last `days` days, today last.
    [[nodiscard]] QList<double> usersSeries(int days, const QDateTime &now = QDateTime::currentDateTime()) const;

    friend bool operator==(const DevotionalUsage &, const DevotionalUsage &) = default;
};

} // namespace lectorio
