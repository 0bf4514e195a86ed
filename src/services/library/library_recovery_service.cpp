#include "services/library/library_recovery_service.h"

#include "utils/async.h"

namespace lectorio {

LibraryRecoveryService &LibraryRecoveryService::instance()
{
    static LibraryRecoveryService service;
    return service;
}

QCoro::Task<int> LibraryRecoveryService::backfillInstalledToServer()
{
    // No library sync exists yet, so it is never ready.
    co_return 0;
}

namespace {

QCoro::Task<> backfillInstalled() { co_await LibraryRecoveryService::instance().backfillInstalledToServer(); }

} // namespace

void LibraryRecoveryService::startBackfillInstalledToServer() { startDetached(backfillInstalled()); }

} // namespace lectorio
