/*
 * Records reminder calls without scheduling anything; resync also keeps its latest input,
 * replacing the one before.
 */
#include "services/reminders/reminder_scheduler_service.h"

namespace lectorio {

ReminderSchedulerService &ReminderSchedulerService::instance()
{
    static ReminderSchedulerService service;
    return service;
}

QCoro::Task<> ReminderSchedulerService::initialize()
{
    ++_initialized;
    co_return;
}

QCoro::Task<> ReminderSchedulerService::resync(ReminderResyncInput input)
{
    ++_resyncs;
    _lastResync = std::move(input);
    co_return;
}

QCoro::Task<bool> ReminderSchedulerService::requestPermission() { co_return false; }

// The service lives as long as the process, so without this one test's counts would carry into the
// next.
void ReminderSchedulerService::resetForTesting()
{
    _router = nullptr;
    _resyncs = 0;
    _initialized = 0;
    _lastResync.reset();
}

} // namespace lectorio
