/*
 * Raises a counter for each configure or push on one shared instance and finishes without awaiting
 * anything or touching the stores.
 */
#include "services/widgets/widget_bridge_service.h"

namespace lectorio {

WidgetBridgeService &WidgetBridgeService::instance()
{
    static WidgetBridgeService service;
    return service;
}

QCoro::Task<> WidgetBridgeService::configure()
{
    ++_configured;
    co_return;
}

QCoro::Task<> WidgetBridgeService::rebuildAndPush(QPointer<WidgetPreferencesStore>, QPointer<ReminderPreferencesStore>)
{
    ++_pushes;
    co_return;
}

} // namespace lectorio
