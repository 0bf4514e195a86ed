#include "services/reminders/reminder_scheduler_service.h"

namespace lectorio {

ReminderSchedulerService &ReminderSchedulerService::instance()
{
    static ReminderSchedulerService service;
    return service;
}

QCoro::Task<> ReminderSchedulerService::initialize() { co_return; }

QCoro::Task<> ReminderSchedulerService::resync(QPointer<WidgetPreferencesStore>, QPointer<ReminderPreferencesStore>)
{
    ++_resyncs;
    co_return;
}

QCoro::Task<bool> ReminderSchedulerService::requestPermission() { co_return false; }

void ReminderSchedulerService::resetForTesting()
{
    _router = nullptr;
    _resyncs = 0;
}

} // namespace lectorio
