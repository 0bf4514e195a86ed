/*
 * Turns one level of the day's plan into session items in two awaited stages: the chapter is
 * resolved first, because the plan builder takes it as input, and each step that comes back
 * becomes one read item in the same order.
 */
#include "features/devotional/application/devotional_session_builder.h"

#include "features/devotional/application/devotional_plan_builder.h"
#include "services/devotional/progress/devotional_reading_modes.h"
#include "services/devotional/progress/devotional_store_support.h"
#include "services/devotional/progress/devotional_streak_codec.h"

namespace lectorio {

const DevotionalSessionBuilder &DevotionalSessionBuilder::instance()
{
    static const DevotionalSessionBuilder builder;
    return builder;
}

QCoro::Task<DevotionalSession> DevotionalSessionBuilder::build(QString catechismSourceId, int level,
                                                               DevotionalProfile profile, QString translationId,
                                                               const DevotionalReadingPlanStore *plan) const
{
    // The clock is read once, so the chapter's date key and the steps' date agree even when
    // midnight passes during an await.
    const QDateTime now = devotionalProcessClock()();
    QCoro::Task<std::optional<DevotionalChapter>> chapterTask =
        resolveCanonicalChapter(devotionalDateKey(now), level, profile.mcheynePlanStartDate(), profile.readingMode,
                                profile.weeklyPlanStartDate(), plan);
    // May be empty; the plan builder is still asked, and then works without a chapter.
    const std::optional<DevotionalChapter> chapter = co_await std::move(chapterTask);
    QCoro::Task<QList<DevotionalStep>> stepsTask = DevotionalPlanBuilder::instance().build(
        chapter, catechismSourceId, level, now.date(), profile, translationId);
    const QList<DevotionalStep> steps = co_await std::move(stepsTask);
    DevotionalSession session;
    for (const DevotionalStep &step : steps)
        session.items.append(SessionItem{SessionItemKind::read, step});
    co_return session;
}

} // namespace lectorio
