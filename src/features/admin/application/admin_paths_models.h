#pragma once

// The operators' report on the reading paths and Bible trivia over one
// window, read from the admin function's "paths" object.

#include "features/admin/application/admin_devotional_parts.h"
#include "features/admin/application/admin_paths_parts.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace lectorio {

// A person is an account, or a device when signed out.
struct PathsUsage {
    qint64 users = 0;
    qint64 guests = 0;
    qint64 opens = 0;
    qint64 pathsStarted = 0;
    qint64 pathsCompleted = 0;
    qint64 triviaStarted = 0;
    qint64 triviaCompleted = 0;
    QList<PathsModeUsage> modes;
    QList<PathsAccuracyRow> kinds;
    QList<PathsAccuracyRow> levels;
    QList<PathsScopeUsage> scopes;
    QList<PathsQuickPlayRow> quick;
    PathsReach reach;
    std::optional<PathsRetention> retention;
    QList<DevotionalDayPoint> daily;

    // None unless value is an object; a top-level figure or "avgMs" of the
    // wrong type, or a non-list under a list key, throws JsonError.
    [[nodiscard]] static std::optional<PathsUsage> fromJson(const Json &value);

    [[nodiscard]] qint64 pathAnswers() const;
    [[nodiscard]] qint64 triviaAnswers() const;
    [[nodiscard]] qint64 pathRight() const;
    [[nodiscard]] qint64 triviaRight() const;
    [[nodiscard]] qint64 answered() const;
    // Right over answered, not clamped; none without answers.
    [[nodiscard]] std::optional<double> accuracy() const;
    // People per local day for the last `days` days, today last.
    [[nodiscard]] QList<double> usersSeries(int days, const QDateTime &now = QDateTime::currentDateTime()) const;

    friend bool operator==(const PathsUsage &, const PathsUsage &) = default;
};

} // namespace lectorio
