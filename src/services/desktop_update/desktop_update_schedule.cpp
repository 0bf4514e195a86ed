/*
 * Decides from two stored times: the gap since the last attempt binds every trigger, the interval
 * since a success all but launch and periodic.
 */
#include "services/desktop_update/desktop_update_schedule.h"

namespace lectorio {

bool DesktopUpdateSchedule::isDue(const QDateTime &now, DesktopUpdateTrigger trigger) const
{
    if (lastAttempt && lastAttempt->msecsTo(now) < minAttemptGap.count())
        return false;
    if (trigger == DesktopUpdateTrigger::launch || trigger == DesktopUpdateTrigger::periodic)
        return true;
    return !lastSuccess || lastSuccess->msecsTo(now) >= minCheckInterval.count();
}

} // namespace lectorio
