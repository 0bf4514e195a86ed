#include "services/library_recovery_service.h"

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

} // namespace lectorio
