#pragma once

// The devotional card's row groups: reading plans and depths, read-through
// progress, streak lengths and the day-two cohort of first-timers.

#include <QList>
#include <QString>
#include <QWidget>

namespace lectorio {

struct DevotionalModeShare;
struct DevotionalDepthShare;
struct DevotionalReadingProgress;
struct DevotionalRetention;
struct DevotionalStreakBucket;

// "One verse", "Short passage", "Whole chapter", else the id.
[[nodiscard]] QString adminDepthLabel(const QString &depth);
[[nodiscard]] QString adminPlanNote(const QList<DevotionalModeShare> &modes, const QList<DevotionalDepthShare> &depths);
// The first line of the read-through rows.
[[nodiscard]] QString adminReadingLine(const DevotionalReadingProgress &reading);
[[nodiscard]] QString adminReadingNote(const DevotionalReadingProgress &reading, qint64 bankedDays);

[[nodiscard]] QWidget *adminDevotionalPlanRows(const QList<DevotionalModeShare> &modes,
                                               const QList<DevotionalDepthShare> &depths);
[[nodiscard]] QWidget *adminDevotionalReadingRows(const DevotionalReadingProgress &reading, qint64 bankedDays);
[[nodiscard]] QWidget *adminDevotionalStreakRows(const QList<DevotionalStreakBucket> &streaks, qint64 longestStreak);
[[nodiscard]] QWidget *adminDevotionalRetentionRows(const DevotionalRetention &retention);
// A cohort's rows, each a share of its people ("0%" without people), and the footnote below them.
[[nodiscard]] QWidget *adminCohortRows(const QList<std::pair<QString, qint64>> &rows, qint64 people,
                                       const QString &footnote);

} // namespace lectorio
