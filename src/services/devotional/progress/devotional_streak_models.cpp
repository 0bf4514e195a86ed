/*
 * Builds the calendar marks of a week or a month from banked days and step counts. Both builders
 * gather the same inputs once, with one reading of today, and make a mark for each day in date
 * order. The state comes from the banked days alone, while the step number is carried beside it.
 */
#include "services/devotional/progress/devotional_streak_models.h"

#include "services/devotional/progress/devotional_streak_codec.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace lectorio {
namespace {

// The counts and today's steps are references to the caller's arguments, so this must not outlive
// the call that builds it.
struct DayMarkInputs {
    QSet<QString> banked;
    const QMap<QString, int> &counts;
    QDate today;
    const QStringList &todaySteps;
};

DevotionalDayMark devotionalMarkForDay(const DayMarkInputs &in, const QDate &day)
{
    static const std::array<const char *, 7> letters = {"M", "T", "W", "T", "F", "S", "S"};
    const QString key = devotionalDateKey(day);
    const bool banked = in.banked.contains(key);
    DevotionalDayMark mark;
    mark.date = day.startOfDay();
    // Qt numbers weekdays from Monday as 1 to Sunday as 7, hence the shift to a zero-based index.
    mark.weekdayLetter = QString::fromLatin1(letters[std::size_t(day.dayOfWeek() - 1)]);
    if (day == in.today) {
        mark.state = banked ? DevotionalDayState::todayDone : DevotionalDayState::todayPending;
        // Today's number comes from the step list, other days' from the counts, where a day
        // without an entry gives 0.
        mark.doneSteps = int(in.todaySteps.size());
    } else {
        mark.state = day > in.today ? DevotionalDayState::future
                                    : (banked ? DevotionalDayState::done : DevotionalDayState::missed);
        mark.doneSteps = in.counts.value(key, 0);
    }
    return mark;
}

} // namespace

// Clamping keeps extra steps from passing full: 3 steps with a goal of 1 give 1.0.
double DevotionalDayMark::progress() const { return std::clamp(double(doneSteps) / double(goal), 0.0, 1.0); }

QList<DevotionalDayMark> devotionalWeekMarks(const QStringList &days, const QMap<QString, int> &counts,
                                             const QDateTime &now, const QStringList &todaySteps)
{
    const DayMarkInputs in{QSet<QString>(days.cbegin(), days.cend()), counts, now.toLocalTime().date(), todaySteps};
    // On a Wednesday, day 3, this goes back two days.
    const QDate monday = in.today.addDays(1 - in.today.dayOfWeek());
    QList<DevotionalDayMark> marks;
    for (int i = 0; i < 7; ++i)
        marks << devotionalMarkForDay(in, monday.addDays(i));
    return marks;
}

QList<DevotionalDayMark> devotionalMonthMarks(const QStringList &days, const QMap<QString, int> &counts,
                                              const QDateTime &now, const QStringList &todaySteps)
{
    const DayMarkInputs in{QSet<QString>(days.cbegin(), days.cend()), counts, now.toLocalTime().date(), todaySteps};
    QList<DevotionalDayMark> marks;
    for (int day = 1; day <= in.today.daysInMonth(); ++day)
        marks << devotionalMarkForDay(in, QDate(in.today.year(), in.today.month(), day));
    return marks;
}

} // namespace lectorio
