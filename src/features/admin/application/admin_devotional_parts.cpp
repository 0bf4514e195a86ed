/*
 * Reads the rows of the devotional report, gives some of them display names and spreads the daily
 * points over a run of local dates. A row reader returns none for a value that is not an object,
 * which lets the list drop that row and go on. Counts are strict except in the plan and depth
 * rows, which read theirs tolerantly, so a malformed number there does not end the report.
 */
#include "features/admin/application/admin_devotional_parts.h"

#include "features/admin/application/admin_report_reading.h"
#include "services/telemetry/telemetry_streams.h"

#include <QHash>

namespace lectorio {

using admin_json::strictCount;
using admin_json::textAt;
using admin_json::tolerantCount;

std::optional<DevotionalDayPoint> DevotionalDayPoint::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto day = value.find("day");
    // The day is tested before the counts are read, so a row without a text day is dropped even
    // when its counts are malformed; once the day is good, a malformed count throws.
    if (day == value.end() || !day->is_string())
        return std::nullopt;
    DevotionalDayPoint point{.day = json::toQString(*day), .users = strictCount(value, "users")};
    (void)strictCount(value, "banked");
    return point;
}

QList<double> usersPerDay(const QList<DevotionalDayPoint> &daily, int days, const QDateTime &now)
{
    // Keyed by the day's text, so the report must write its days as telemetryDayKey does; a point
    // in another form, or outside the window, is not looked up and leaves no trace in the series.
    QHash<QString, double> byDay;
    for (const DevotionalDayPoint &point : daily)
        byDay.insert(point.day, double(point.users));
    QList<double> series;
    // Zero or a negative number of days ends here with an empty series, before reserve sees the
    // number.
    if (days <= 0)
        return series;
    // With days = 3 the loop takes back = 2, 1, 0 and appends three values. The counter is a
    // qint64 so that the product is 64-bit: 25 days are 2,160,000,000 ms, more than a 32-bit int
    // holds.
    series.reserve(days);
    // Exact 24-hour steps back from the one present instant, each seen as a local date.
    for (qint64 back = days - 1; back >= 0; --back)
        series.append(byDay.value(telemetryDayKey(now.addMSecs(-back * 86'400'000).toLocalTime().date()), 0.0));
    return series;
}

std::optional<DevotionalStreakBucket> DevotionalStreakBucket::fromJson(const Json &value)
{
    return admin_json::objectOrNone<DevotionalStreakBucket>(value, [&](DevotionalStreakBucket &row) {
        row.bucket = strictCount(value, "bucket");
        row.users = strictCount(value, "users");
    });
}

std::optional<DevotionalLevelShare> DevotionalLevelShare::fromJson(const Json &value)
{
    return admin_json::objectOrNone<DevotionalLevelShare>(value, [&](DevotionalLevelShare &row) {
        row.level = strictCount(value, "level");
        row.users = strictCount(value, "users");
    });
}

QString DevotionalLevelShare::label() const
{
    // Level 3 reads "3", while 4 and 9 both read "4+ journeys"; rows are not merged here, so two
    // of them can share that label.
    return level < 4 ? QString::number(level) : QStringLiteral("4+ journeys");
}

std::optional<DevotionalProgressShare> DevotionalProgressShare::fromJson(const Json &value)
{
    return admin_json::objectOrNone<DevotionalProgressShare>(value, [&](DevotionalProgressShare &row) {
        row.steps = strictCount(value, "steps");
        row.days = strictCount(value, "days");
    });
}

std::optional<DevotionalStepUsage> DevotionalStepUsage::fromJson(const Json &value)
{
    return admin_json::objectOrNone<DevotionalStepUsage>(value, [&](DevotionalStepUsage &row) {
        row.kind = textAt(value, "kind");
        row.viewed = strictCount(value, "viewed");
        row.done = strictCount(value, "done");
        row.users = strictCount(value, "users");
        // Kept optional so that a step without an average does not read as one of 0 ms.
        row.avgMs = admin_json::strictCountOrNone(value, "avgMs");
    });
}

QString DevotionalStepUsage::label() const
{
    static constexpr admin_json::AdminLabel labels[] = {
        {"scripture", "Scripture"},   {"commentary", "Commentary (retired)"},
        {"topic_quiz", "Topic quiz"}, {"confession", "Creed & confession"},
        {"catechism", "Catechism"},   {"hymn", "Hymn"},
        {"word_study", "Word study"}, {"letter", "Letter"},
        {"synthesis", "Synthesis"},   {"reflect", "Reflect & pray"},
        {"practice", "Practice"},
    };
    return admin_json::labelFor(labels, kind);
}

std::optional<DevotionalModeShare> DevotionalModeShare::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return DevotionalModeShare{.mode = textAt(value, "mode"), .users = tolerantCount(value, "users")};
}

QString DevotionalModeShare::label() const
{
    static constexpr admin_json::AdminLabel labels[] = {
        {"curated", "Curated rotation"}, {"shuffle", "Shuffled rotation"},        {"wholeCanon", "Whole canon"},
        {"canonical", "Book by book"},   {"mcheyne", "M'Cheyne calendar"},        {"genreWeekly", "Bible in a year"},
        {"ntYear", "NT in a year"},      {"psalmsProverbs", "Psalms & Proverbs"},
    };
    return admin_json::labelFor(labels, mode);
}

// An id outside this list gives false, which covers "curated", "shuffle" and ids unknown to this
// build. A new read-through plan needs an entry here as well as in the label table.
bool DevotionalModeShare::isReadThrough() const
{
    static const QStringList readThrough = {QStringLiteral("wholeCanon"), QStringLiteral("canonical"),
                                            QStringLiteral("mcheyne"),    QStringLiteral("genreWeekly"),
                                            QStringLiteral("ntYear"),     QStringLiteral("psalmsProverbs")};
    return readThrough.contains(mode);
}

std::optional<DevotionalDepthShare> DevotionalDepthShare::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return DevotionalDepthShare{.depth = textAt(value, "depth"), .users = tolerantCount(value, "users")};
}

} // namespace lectorio
