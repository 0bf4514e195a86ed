/*
 * Turns stored JSON text into the day lists and maps of the streak, and computes streak lengths
 * from them. Days travel as date keys, and both the run counting and the pruning depend on that
 * padded form: runs look keys up in a set, pruning compares them as text. Decoding goes through
 * one parser that maps absent, empty or malformed text to nothing, which the decoders turn into an
 * empty container. The functions share no state, and those that depend on today take the moment as
 * an argument.
 */
#include "services/devotional/progress/devotional_streak_codec.h"

#include "utils/json.h"

#include <QSet>

namespace lectorio {
namespace {

// Today less 119 days is itself kept, so the window spans 120 calendar days.
constexpr int kStepIdRetentionDays = 119;

std::optional<Json> streakParsed(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    try {
        return json::parse(*text);
    } catch (const JsonError &) {
        return std::nullopt;
    }
}

// Elements that are not strings are dropped and a repeated one keeps its first place, so decoded
// lists hold each value once.
QStringList streakStringsOf(const Json &array)
{
    QStringList out;
    for (const Json &element : array) {
        if (element.is_string()) {
            const QString value = json::toQString(element);
            if (!out.contains(value))
                out << value;
        }
    }
    return out;
}

} // namespace

QString devotionalDateKey(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString devotionalDateKey(const QDateTime &moment) { return devotionalDateKey(moment.toLocalTime().date()); }

bool devotionalSameDay(const QDateTime &a, const QDateTime &b)
{
    return a.toLocalTime().date() == b.toLocalTime().date();
}

std::optional<QDate> devotionalParseDateKey(const QString &key)
{
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {false, false, false};
    const int year = parts[0].toInt(&ok[0]);
    const int month = parts[1].toInt(&ok[1]);
    const int day = parts[2].toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return std::nullopt;
    // Months and days out of range roll over, as a calendar constructor does.
    const QDate firstOfYear(year, 1, 1);
    if (!firstOfYear.isValid())
        return std::nullopt;
    // Counting from 1 January lets overflow carry: "2024-02-30" goes to 1 February, then 29 days
    // on, to 1 March 2024.
    return firstOfYear.addMonths(month - 1).addDays(day - 1);
}

int devotionalCurrentStreak(const QStringList &days, const QDateTime &now)
{
    if (days.isEmpty())
        return 0;
    const QSet<QString> banked(days.cbegin(), days.cend());
    QDate day = now.toLocalTime().date();
    // An unbanked today does not break the streak yet; counting then starts from yesterday. With
    // 1, 2 and 3 March banked the result is 3 on 4 March and 0 on 5 March.
    if (!banked.contains(devotionalDateKey(day))) {
        day = day.addDays(-1);
        if (!banked.contains(devotionalDateKey(day)))
            return 0;
    }
    int streak = 0;
    while (banked.contains(devotionalDateKey(day))) {
        ++streak;
        day = day.addDays(-1);
    }
    return streak;
}

int devotionalLongestStreak(const QStringList &days)
{
    const QSet<QString> banked(days.cbegin(), days.cend());
    int longest = 0;
    for (const QString &key : days) {
        const std::optional<QDate> start = devotionalParseDateKey(key);
        // Only a day whose eve is not banked starts a run, so a long run is not walked again from
        // each of its days. A key that does not parse is skipped.
        if (!start || banked.contains(devotionalDateKey(start->addDays(-1))))
            continue;
        int run = 0;
        // The lookup uses the rebuilt, padded key, so an entry such as "2024-3-5" does not count
        // as banked by itself.
        for (QDate day = *start; banked.contains(devotionalDateKey(day)); day = day.addDays(1))
            ++run;
        longest = std::max(longest, run);
    }
    return longest;
}

int devotionalDaysBankedInMonth(const QStringList &days, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    // The first eight characters hold the year, the month and the closing dash, as in "2024-03-".
    const QString prefix = devotionalDateKey(today).left(8);
    int count = 0;
    for (const QString &key : days)
        count += key.startsWith(prefix) ? 1 : 0;
    return count;
}

QStringList decodeBankedDays(const std::optional<QString> &text)
{
    const std::optional<Json> value = streakParsed(text);
    if (!value || !value->is_array())
        return {};
    return streakStringsOf(*value);
}

QMap<QString, int> decodeDayStepCounts(const std::optional<QString> &text)
{
    const std::optional<Json> value = streakParsed(text);
    if (!value || !value->is_object())
        return {};
    QMap<QString, int> counts;
    for (auto it = value->begin(); it != value->end(); ++it) {
        // Numbers are read as double and cut towards zero, so 2.9 becomes 2; entries of other
        // kinds are left out.
        if (it.value().is_number())
            counts.insert(QString::fromStdString(it.key()), int(it.value().get<double>()));
    }
    return counts;
}

QMap<QString, QStringList> decodeDayStepIds(const std::optional<QString> &text)
{
    const std::optional<Json> value = streakParsed(text);
    if (!value || !value->is_object())
        return {};
    QMap<QString, QStringList> ids;
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (it.value().is_array())
            ids.insert(QString::fromStdString(it.key()), streakStringsOf(it.value()));
    }
    return ids;
}

QStringList decodeTodaySteps(const std::optional<QString> &text, const QString &todayKey)
{
    const std::optional<Json> value = streakParsed(text);
    if (!value || !value->is_object())
        return {};
    const auto date = value->find("date");
    const auto ids = value->find("ids");
    // A list saved on an earlier day must not count for today, so a missing or different date
    // gives no steps.
    if (date == value->end() || !date->is_string() || json::toQString(*date) != todayKey || ids == value->end()
        || !ids->is_array())
        return {};
    return streakStringsOf(*ids);
}

QMap<QString, QStringList> pruneDayStepIds(QMap<QString, QStringList> ids, const QDateTime &now)
{
    // For 30 June 2024 the oldest key kept is "2024-03-03". Comparing text is enough because
    // padded keys sort as dates.
    const QString oldest = devotionalDateKey(now.toLocalTime().date().addDays(-kStepIdRetentionDays));
    for (auto it = ids.begin(); it != ids.end();) {
        // Erasing returns the next entry, so the iterator advances only in the other branch.
        if (it.key() < oldest)
            it = ids.erase(it);
        else
            ++it;
    }
    return ids;
}

} // namespace lectorio
