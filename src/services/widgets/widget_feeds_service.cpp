#include "services/widgets/widget_feeds_service.h"

namespace lectorio {

WidgetFeedsService &WidgetFeedsService::instance()
{
    static WidgetFeedsService service;
    return service;
}

QCoro::Task<> WidgetFeedsService::rebuildAndPush(QPointer<WidgetPreferencesStore>, QPointer<ReminderPreferencesStore>)
{
    ++_pushes;
    co_return;
}

} // namespace lectorio
