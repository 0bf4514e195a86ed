#pragma once

// Calendar days of the streak views, made from the streak store's data.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace lectorio {

enum class DevotionalDayState { done, missed, todayDone, todayPending, future };

struct DevotionalDayMark {
    // Local midnight of the day.
    QDateTime date;
    QString weekdayLetter;
    DevotionalDayState state = DevotionalDayState::future;
    int doneSteps = 0;
    int goal = 1;

    // 0 for a day without steps, 1 for any day with one.
    [[nodiscard]] double progress() const;

    friend bool operator==(const DevotionalDayMark &, const DevotionalDayMark &) = default;
};

// Monday to Sunday of the week of `now`.
[[nodiscard]] QList<DevotionalDayMark> devotionalWeekMarks(const QStringList &days, const QMap<QString, int> &counts,
                                                           const QDateTime &now, const QStringList &todaySteps);
// Every day of the month of `now`.
[[nodiscard]] QList<DevotionalDayMark> devotionalMonthMarks(const QStringList &days, const QMap<QString, int> &counts,
                                                            const QDateTime &now, const QStringList &todaySteps);

} // namespace lectorio
