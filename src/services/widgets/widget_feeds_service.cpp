/*
 * Counts pushes on one shared instance and keeps the latest verse test in place of the earlier
 * one, without calling it.
 */
#include "services/widgets/widget_feeds_service.h"

namespace lectorio {

WidgetFeedsService &WidgetFeedsService::instance()
{
    static WidgetFeedsService service;
    return service;
}

QCoro::Task<> WidgetFeedsService::rebuildAndPush(QPointer<WidgetPreferencesStore>, QPointer<ReminderPreferencesStore>,
                                                 StudyContentTest hasStudyContent)
{
    ++_pushes;
    _hasStudyContent = std::move(hasStudyContent);
    co_return;
}

} // namespace lectorio
