#pragma once

// The list elements of the devotional usage report. Each reader turns down
// (and its list skips) an element that is not an object; a strict count of
// the wrong type fails the whole report.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// People active on one day; the paths report's "daily" holds the same points.
struct DevotionalDayPoint {
    QString day;
    qint64 users = 0;

    // Turned down as well when "day" is not a text; "banked" must be a number
    // but is not kept.
    [[nodiscard]] static std::optional<DevotionalDayPoint> fromJson(const Json &value);
    friend bool operator==(const DevotionalDayPoint &, const DevotionalDayPoint &) = default;
};

// People per local day over the last `days` days, oldest first, today last;
// a later point for a day replaces an earlier one, a missing day is 0.
[[nodiscard]] QList<double> usersPerDay(const QList<DevotionalDayPoint> &daily, int days,
                                        const QDateTime &now = QDateTime::currentDateTime());

// People by current streak: 0 none, 1 one day, 2 two to six, 3 seven to 29, 4 thirty or more.
struct DevotionalStreakBucket {
    qint64 bucket = 0;
    qint64 users = 0;

    [[nodiscard]] static std::optional<DevotionalStreakBucket> fromJson(const Json &value);
    friend bool operator==(const DevotionalStreakBucket &, const DevotionalStreakBucket &) = default;
};

// People by the deepest journey they reached in a day.
struct DevotionalLevelShare {
    qint64 level = 0;
    qint64 users = 0;

    [[nodiscard]] static std::optional<DevotionalLevelShare> fromJson(const Json &value);
    [[nodiscard]] QString label() const;
    friend bool operator==(const DevotionalLevelShare &, const DevotionalLevelShare &) = default;
};

// Person-days by how many steps of the first journey they finished.
struct DevotionalProgressShare {
    qint64 steps = 0;
    qint64 days = 0;

    [[nodiscard]] static std::optional<DevotionalProgressShare> fromJson(const Json &value);
    friend bool operator==(const DevotionalProgressShare &, const DevotionalProgressShare &) = default;
};

// Use of one step kind of the eight-step journey.
struct DevotionalStepUsage {
    QString kind;
    qint64 viewed = 0;
    qint64 done = 0;
    qint64 users = 0;
    // Average active viewing time per view; none when the report has none.
    std::optional<qint64> avgMs;

    [[nodiscard]] static std::optional<DevotionalStepUsage> fromJson(const Json &value);
    [[nodiscard]] QString label() const;
    friend bool operator==(const DevotionalStepUsage &, const DevotionalStepUsage &) = default;
};

// People by reading plan.
struct DevotionalModeShare {
    QString mode;
    qint64 users = 0;

    [[nodiscard]] static std::optional<DevotionalModeShare> fromJson(const Json &value);
    [[nodiscard]] QString label() const;
    // A plan that reads through books, not a verse a day.
    [[nodiscard]] bool isReadThrough() const;
    friend bool operator==(const DevotionalModeShare &, const DevotionalModeShare &) = default;
};

// People by reading depth: "verse", "passage" or "chapter".
struct DevotionalDepthShare {
    QString depth;
    qint64 users = 0;

    [[nodiscard]] static std::optional<DevotionalDepthShare> fromJson(const Json &value);
    friend bool operator==(const DevotionalDepthShare &, const DevotionalDepthShare &) = default;
};

} // namespace lectorio
