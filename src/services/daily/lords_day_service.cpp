/*
 * Asks the given window about a moment and keeps nothing between calls; the window itself is tried
 * before its preparation time, so a moment in both counts as lordsDay.
 */
#include "services/daily/lords_day_service.h"

namespace lectorio {

LordsDayService &LordsDayService::instance()
{
    static LordsDayService service;
    return service;
}

LordsDayDisplayState LordsDayService::stateFor(const QDateTime &moment, const LordsDayWindow &window) const
{
    if (window.contains(moment))
        return LordsDayDisplayState::lordsDay;
    if (window.isPreparation(moment))
        return LordsDayDisplayState::sabbathPrep;
    return LordsDayDisplayState::ordinary;
}

} // namespace lectorio
