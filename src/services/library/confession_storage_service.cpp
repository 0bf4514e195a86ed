#include "services/library/confession_storage_service.h"

#include "services/downloads/stored_manifest.h"

namespace lectorio {

ConfessionStorageService &ConfessionStorageService::instance()
{
    static ConfessionStorageService service;
    return service;
}

QCoro::Task<> ConfessionStorageService::initialize()
{
    _manifest = readStoredManifest(QStringLiteral("confession_manifest"));
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
