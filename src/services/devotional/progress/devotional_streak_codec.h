#pragma once

// Pure rules of the devotional streak: day keys, runs of banked days and the
// decoders of the stored values. No decoder ever fails.

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// "YYYY-MM-DD" of the local calendar date, zero-padded, so keys sort as dates.
[[nodiscard]] QString devotionalDateKey(const QDateTime &moment);
[[nodiscard]] QString devotionalDateKey(const QDate &date);
[[nodiscard]] bool devotionalSameDay(const QDateTime &a, const QDateTime &b);
// Three "-"-separated integers; an out-of-range month or day carries over as the calendar does.
[[nodiscard]] std::optional<QDate> devotionalParseDateKey(const QString &key);

[[nodiscard]] int devotionalCurrentStreak(const QStringList &days, const QDateTime &now);
[[nodiscard]] int devotionalLongestStreak(const QStringList &days);
[[nodiscard]] int devotionalDaysBankedInMonth(const QStringList &days, const QDateTime &now);

[[nodiscard]] QStringList decodeBankedDays(const std::optional<QString> &text);
[[nodiscard]] QMap<QString, int> decodeDayStepCounts(const std::optional<QString> &text);
[[nodiscard]] QMap<QString, QStringList> decodeDayStepIds(const std::optional<QString> &text);
// Empty unless the stored "date" is `todayKey`.
[[nodiscard]] QStringList decodeTodaySteps(const std::optional<QString> &text, const QString &todayKey);
// Keeps the days from 119 days before now on.
[[nodiscard]] QMap<QString, QStringList> pruneDayStepIds(QMap<QString, QStringList> ids, const QDateTime &now);

} // namespace lectorio
