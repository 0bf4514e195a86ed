#include "services/library/letter_storage_service.h"

#include "services/downloads/stored_manifest.h"

namespace lectorio {

LetterStorageService &LetterStorageService::instance()
{
    static LetterStorageService service;
    return service;
}

QCoro::Task<> LetterStorageService::initialize()
{
    _manifest = readStoredManifest(QStringLiteral("letter_collection_manifest"));
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
