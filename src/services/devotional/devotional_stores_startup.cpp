#include "services/devotional/devotional_stores_startup.h"

#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "services/devotional/devotional_sync.h"

namespace lectorio {

QCoro::Task<> initializeDevotionalStores(QPointer<DevotionalProfileStore> profile,
                                         QPointer<DevotionalReadingPlanStore> plan,
                                         QPointer<DevotionalStreakStore> streak)
{
    if (!profile || !plan || !streak)
        co_return;
    QCoro::Task<> profileLoad = profile->initialize();
    QCoro::Task<> planLoad = plan->initialize();
    QCoro::Task<> streakLoad = streak->initialize();
    co_await std::move(profileLoad);
    co_await std::move(planLoad);
    co_await std::move(streakLoad);
    if (profile && plan && streak)
        DevotionalSync::instance().attach(profile, plan, streak);
}

QCoro::Task<> initializeProcessDevotionalStores()
{
    co_await initializeDevotionalStores(&DevotionalProfileStore::instance(), &DevotionalReadingPlanStore::instance(),
                                        &DevotionalStreakStore::instance());
}

} // namespace lectorio
