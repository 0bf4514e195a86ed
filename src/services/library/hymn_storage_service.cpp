#include "services/library/hymn_storage_service.h"

#include "services/downloads/stored_manifest.h"

namespace lectorio {

HymnStorageService &HymnStorageService::instance()
{
    static HymnStorageService service;
    return service;
}

QCoro::Task<> HymnStorageService::initialize()
{
    _manifest = readStoredManifest(QStringLiteral("hymnal_manifest"));
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
