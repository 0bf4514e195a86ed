#include "services/audio/bible_audio_storage_service.h"

#include "services/downloads/stored_manifest.h"

namespace lectorio {

BibleAudioStorageService &BibleAudioStorageService::instance()
{
    static BibleAudioStorageService service;
    return service;
}

QCoro::Task<> BibleAudioStorageService::initialize()
{
    _manifest = readStoredManifest(QStringLiteral("bible_audio_manifest"));
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
