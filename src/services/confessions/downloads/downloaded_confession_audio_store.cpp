/*
 * The store is built on the first instance() call and hands kKey to its base, so kKey must be
 * initialized by then.
 */
#include "services/confessions/downloads/downloaded_confession_audio_store.h"

namespace lectorio {

const QString DownloadedConfessionAudioStore::kKey = QStringLiteral("downloaded_confession_audio_v1");

DownloadedConfessionAudioStore &DownloadedConfessionAudioStore::instance()
{
    static DownloadedConfessionAudioStore store;
    return store;
}

} // namespace lectorio
