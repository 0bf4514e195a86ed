/*
 * Defines the storage key and the single store, built on first use because its constructor reads
 * kKey.
 */
#include "services/letters/downloads/downloaded_letter_audio_store.h"

namespace lectorio {

const QString DownloadedLetterAudioStore::kKey = QStringLiteral("downloaded_letter_audio_v1");

DownloadedLetterAudioStore &DownloadedLetterAudioStore::instance()
{
    static DownloadedLetterAudioStore store;
    return store;
}

} // namespace lectorio
