/*
 * Reads the paths object into PathsUsage and derives answer totals from its rows. Path figures
 * come from kinds and trivia figures from levels; both hold the same accuracy row, so one helper
 * sums either. The totals are not stored but worked out from the lists on each call, so they
 * follow a change to the rows.
 */
#include "features/admin/application/admin_paths_models.h"

#include "features/admin/application/admin_report_reading.h"

namespace lectorio {

using admin_json::listAt;
using admin_json::saturatingAdd;
using admin_json::strictCount;

namespace {

// The pointer to member picks the column to add, so one loop serves both answered and right. An
// empty list gives 0, and a huge sum stops at the limit.
qint64 _sum(const QList<PathsAccuracyRow> &rows, qint64 PathsAccuracyRow::*field)
{
    qint64 total = 0;
    for (const PathsAccuracyRow &row : rows)
        total = saturatingAdd(total, row.*field);
    return total;
}

} // namespace

std::optional<PathsUsage> PathsUsage::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    PathsUsage usage;
    usage.users = strictCount(value, "users");
    usage.guests = strictCount(value, "guests");
    usage.opens = strictCount(value, "opens");
    usage.pathsStarted = strictCount(value, "pathsStarted");
    usage.pathsCompleted = strictCount(value, "pathsCompleted");
    usage.triviaStarted = strictCount(value, "triviaStarted");
    usage.triviaCompleted = strictCount(value, "triviaCompleted");
    // Sent alongside and shown nowhere, but a wrong type there is a wrong report.
    for (const char *unkept : {"activeDays", "pathUsers", "triviaChapters", "triviaUsers", "bankedUsers", "bankedDays"})
        (void)strictCount(value, unkept);
    usage.modes = listAt(value, "modes", PathsModeUsage::fromJson);
    usage.kinds = listAt(value, "kinds", [](const Json &row) { return PathsAccuracyRow::fromJson(row, "kind"); });
    usage.levels = listAt(value, "levels", [](const Json &row) { return PathsAccuracyRow::fromJson(row, "level"); });
    usage.scopes = listAt(value, "scopes", PathsScopeUsage::fromJson);
    usage.quick = listAt(value, "quick", PathsQuickPlayRow::fromJson);
    // The reach is a plain record that falls back to zeros, while retention stays none when its
    // value is not an object.
    usage.reach = admin_json::memberAt(value, "reach", PathsReach::fromJson);
    usage.retention = admin_json::memberAt(value, "retention", PathsRetention::fromJson);
    usage.daily = listAt(value, "daily", DevotionalDayPoint::fromJson);
    return usage;
}

qint64 PathsUsage::pathAnswers() const
{
    return _sum(kinds, &PathsAccuracyRow::answered);
}
qint64 PathsUsage::triviaAnswers() const
{
    return _sum(levels, &PathsAccuracyRow::answered);
}
qint64 PathsUsage::pathRight() const
{
    return _sum(kinds, &PathsAccuracyRow::right);
}
qint64 PathsUsage::triviaRight() const
{
    return _sum(levels, &PathsAccuracyRow::right);
}
qint64 PathsUsage::answered() const
{
    return saturatingAdd(pathAnswers(), triviaAnswers());
}

// Weighs paths and trivia by their answers: 24 right of 30 and 6 right of 10 give 30 / 40 = 0.75,
// not the 0.7 that averaging the two rates would give.
std::optional<double> PathsUsage::accuracy() const
{
    // In reals, so that two huge sums do not overflow.
    const double answers = double(pathAnswers()) + double(triviaAnswers());
    // Also keeps the division below from a zero divisor.
    if (answers < 1)
        return std::nullopt;
    return (double(pathRight()) + double(triviaRight())) / answers;
}

QList<double> PathsUsage::usersSeries(int days, const QDateTime &now) const
{
    return usersPerDay(daily, days, now);
}

} // namespace lectorio
