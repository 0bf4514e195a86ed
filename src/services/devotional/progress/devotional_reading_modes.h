#pragma once

// How a reading mode, a day and a level give the day's chapter.

#include "services/devotional/progress/devotional_profile.h"
#include "services/daily/plan_reading.h"

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class WeeklyReadingPlan;

using DevotionalChapter = PlanReading;
using DailyChapterResolver = std::function<std::optional<DevotionalChapter>(const QDate &)>;

// The weekly plan of the three weekly modes, else none.
[[nodiscard]] WeeklyReadingPlan *weeklyPlanForMode(ScriptureReadingMode mode);

// In canonical mode with an active book: today's level-1 chapter.
[[nodiscard]] std::optional<DevotionalChapter> currentCanonicalChapter(const DevotionalProfileStore &profiles,
                                                                       const DevotionalReadingPlanStore &plan,
                                                                       const QDate &today);
// One chapter a day forward across book ends, around the canon.
[[nodiscard]] DevotionalChapter projectCanonicalChapter(const DevotionalChapter &chapter, int days);

// The chapter of a date for the surfaces that show a verse of the day, from
// what is already loaded; none for the verse modes (and canonical without a chapter).
[[nodiscard]] std::optional<DailyChapterResolver> dailyChapterResolver(const DevotionalProfileStore &profiles,
                                                                       const DevotionalReadingPlanStore &plan,
                                                                       const QDate &today);

// The chapter of the track (the level) for the day; loads the plans first.
QCoro::Task<std::optional<DevotionalChapter>> resolveCanonicalChapter(QString dayKey, int track,
                                                                      std::optional<QDate> mcheyneStart,
                                                                      ScriptureReadingMode mode,
                                                                      std::optional<QDate> weeklyStart,
                                                                      const DevotionalReadingPlanStore *plan);

} // namespace lectorio
