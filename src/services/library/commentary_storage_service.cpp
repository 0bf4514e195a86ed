#include "services/library/commentary_storage_service.h"

#include "services/downloads/stored_manifest.h"

namespace lectorio {

CommentaryStorageService &CommentaryStorageService::instance()
{
    static CommentaryStorageService service;
    return service;
}

QCoro::Task<> CommentaryStorageService::initialize()
{
    _manifest = readStoredManifest(QStringLiteral("commentary_manifest"));
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
