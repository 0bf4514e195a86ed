/*
 * Splits the telemetry rows of a report into screens and feature events, corrects the screen count
 * for the rows taken out, and builds each quiz's funnel from both lists. Parsing comes first: the
 * lookups search the two finished lists by key, and the funnels rest on those lookups. A row that
 * is not found counts as zeros in a funnel.
 */
#include "features/admin/application/admin_feature_usage.h"

#include "features/admin/application/admin_report_reading.h"
#include "features/telemetry/application/feature_screen_keys.h"

#include <algorithm>

namespace lectorio {

using admin_json::tolerantCount;

namespace {

constexpr qint64 kMaxScreenCount = 1'073'741'824;

// A day row must have a text "day"; nothing of it is kept.
std::optional<bool> featureDayRow(const Json &value)
{
    if (!value.is_object() || !value.contains("day") || !value.at("day").is_string())
        return std::nullopt;
    return true;
}

// Rows with the same key are not added up: the first in report order wins. The caller gets a copy,
// not a reference into the list.
std::optional<ScreenUsage> firstWithScreen(const QList<ScreenUsage> &rows, const QString &screen)
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const ScreenUsage &row) { return row.screen == screen; });
    return found == rows.end() ? std::nullopt : std::optional<ScreenUsage>(*found);
}

} // namespace

std::optional<ScreenUsage> ScreenUsage::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto screen = value.find("screen");
    // The type is tested before get_ref, which throws on a value that is not a string; the other
    // way round, one odd row would end the read instead of being skipped.
    if (screen == value.end() || !screen->is_string() || screen->get_ref<const std::string &>().empty())
        return std::nullopt;
    return ScreenUsage{.screen = json::toQString(*screen),
                       .people = tolerantCount(value, "people"),
                       .opens = tolerantCount(value, "opens"),
                       .avgSeconds = tolerantCount(value, "avg_seconds")};
}

std::optional<FeatureUsage> FeatureUsage::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const QList<ScreenUsage> rows = admin_json::listAt(value, "screens", ScreenUsage::fromJson);
    FeatureUsage usage;
    for (const ScreenUsage &row : rows) {
        if (isFeatureEventKey(row.screen))
            usage.events.append(row);
        else if (row.screen != QLatin1String("welcome"))
            usage.screens.append(row);
    }
    // Rows their reader turned down are not in rows and so do not lower the count. With 5 rows, of
    // which 3 are screens, 1 an event and 1 "welcome", movedOut is 2 and a reported 10 becomes 8;
    // a reported 1 gives -1, which the clamp lifts to 0.
    const qint64 movedOut = rows.size() - usage.screens.size();
    const qint64 reported = tolerantCount(value, "screenCount");
    // A negative count is 0 already, and subtracting from it could overflow.
    usage.screenCount = std::clamp(reported < 0 ? reported : reported - movedOut, qint64(0), kMaxScreenCount);
    usage.people = tolerantCount(value, "people");
    usage.days = tolerantCount(value, "days");
    (void)admin_json::listAt(value, "daily", featureDayRow);
    return usage;
}

std::optional<ScreenUsage> FeatureUsage::screenFor(const QString &screen) const
{
    return firstWithScreen(screens, screen);
}

std::optional<ScreenUsage> FeatureUsage::eventFor(const QString &screen, const QString &action) const
{
    const std::optional<QString> key = featureEventKey(screen, action);
    if (!key)
        return std::nullopt;
    return firstWithScreen(events, *key);
}

QuizUsage QuizUsage::from(const FeatureUsage &usage, const QString &quiz, const QString &label)
{
    // Tap and done come from the event rows and reached from the screen row. The three are looked
    // up separately, so a quiz can have taps while its reached figures stay 0.
    const ScreenUsage tap = usage.eventFor(quiz, QStringLiteral("tap")).value_or(ScreenUsage{});
    const ScreenUsage reached = usage.screenFor(quiz).value_or(ScreenUsage{});
    const ScreenUsage done = usage.eventFor(quiz, QStringLiteral("done")).value_or(ScreenUsage{});
    return {.label = label,
            .tapPeople = tap.people,
            .taps = tap.opens,
            .reachedPeople = reached.people,
            .reachedOpens = reached.opens,
            .reachedAvgSeconds = reached.avgSeconds,
            .finishedPeople = done.people,
            .rounds = done.opens};
}

QList<QuizUsage> quizUsageFrom(const FeatureUsage &usage)
{
    return {QuizUsage::from(usage, QStringLiteral("confession_quiz"), QStringLiteral("Creeds & confessions")),
            QuizUsage::from(usage, QStringLiteral("lexicon_quiz"), QStringLiteral("Greek & Hebrew words")),
            QuizUsage::from(usage, QStringLiteral("topic_quiz"), QStringLiteral("Topics"))};
}

// The plural is a bare "s", so word must be a noun that forms it that way.
QString _times(qint64 n, const QString &word)
{
    return QString::number(n) + QLatin1Char(' ') + word + (n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace lectorio
