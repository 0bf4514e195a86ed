/*
 * Reads the devotional report as one value, handing each nested list or object to the reader of
 * its own type. Two kinds of count decide how bad data is met: a strict count of the wrong type
 * throws and ends the whole read, while the older totals are read tolerantly and never stop it.
 * The daily points kept here later feed the per-day series.
 */
#include "features/admin/application/admin_devotional_models.h"

#include "features/admin/application/admin_report_reading.h"

namespace lectorio {

using admin_json::listAt;
using admin_json::strictCount;
using admin_json::tolerantCount;

DevotionalHistory DevotionalHistory::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.journeyDays = tolerantCount(value, "journeyDays"),
            .quizAnswers = tolerantCount(value, "quizAnswers"),
            .multiLevelUsers = tolerantCount(value, "multiLevelUsers")};
}

// A negative total counts as empty too; a single total above zero is enough to make this false.
bool DevotionalHistory::isEmpty() const
{
    return journeyDays <= 0 && quizAnswers <= 0 && multiLevelUsers <= 0;
}

std::optional<DevotionalUsage> DevotionalUsage::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    // Member by member in the report's order: the first that fails names the error.
    DevotionalUsage usage;
    usage.users = strictCount(value, "users");
    usage.guests = strictCount(value, "guests");
    usage.opens = strictCount(value, "opens");
    usage.bankedUsers = strictCount(value, "bankedUsers");
    usage.bankedDays = strictCount(value, "bankedDays");
    usage.activeDays = strictCount(value, "activeDays");
    usage.sessionsStarted = strictCount(value, "sessionsStarted");
    usage.sessionsCompleted = strictCount(value, "sessionsCompleted");
    usage.quizRight = strictCount(value, "quizRight");
    usage.quizWrong = strictCount(value, "quizWrong");
    usage.longestStreak = strictCount(value, "longestStreak");
    usage.steps = listAt(value, "steps", DevotionalStepUsage::fromJson);
    usage.streaks = listAt(value, "streaks", DevotionalStreakBucket::fromJson);
    usage.levels = listAt(value, "levels", DevotionalLevelShare::fromJson);
    // Stays none when its reader turns the value down, so a group without data can be told from
    // one that counted zero people; reading and history below fall back to zeros instead.
    usage.retention = admin_json::memberAt(value, "retention", DevotionalRetention::fromJson);
    usage.progress = listAt(value, "progress", DevotionalProgressShare::fromJson);
    usage.daily = listAt(value, "daily", DevotionalDayPoint::fromJson);
    usage.modes = listAt(value, "modes", DevotionalModeShare::fromJson);
    usage.depths = listAt(value, "depths", DevotionalDepthShare::fromJson);
    usage.reading = admin_json::memberAt(value, "reading", DevotionalReadingProgress::fromJson);
    usage.history = admin_json::memberAt(value, "history", DevotionalHistory::fromJson);
    return usage;
}

// Works from the daily points alone; the window's totals, such as users, play no part in it.
QList<double> DevotionalUsage::usersSeries(int days, const QDateTime &now) const
{
    return usersPerDay(daily, days, now);
}

} // namespace lectorio
