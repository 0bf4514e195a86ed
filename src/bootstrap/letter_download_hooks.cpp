/*
 * Connects the two stores of downloaded letters and letter audio, and the removal of narration, to
 * the services that call on them. The wipe gets one entry for each store, under its own key.
 */
#include "bootstrap/letter_download_hooks.h"

#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "features/letters/application/letter_collection_audio.h"
#include "services/letters/letter_data_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/local_library_wiper.h"
#include "utils/async.h"

namespace lectorio {

void attachLetterDownloadHooks()
{
    LetterDataService::instance().setDownloadedLetterSource(&DownloadedLettersStore::instance());
    LetterStorageService::setNarrationRemoval(&LetterCollectionAudio::removeCollectionAudio);
    // Text and audio are cleared by separate detached tasks, so neither waits for the other and
    // the callback returns before its task need be done.
    LocalLibraryWiper::registerDownloadStore(QStringLiteral("letter_downloads"),
                                             [] { startDetached(DownloadedLettersStore::instance().clear()); });
    LocalLibraryWiper::registerDownloadStore(QStringLiteral("letter_audio_downloads"),
                                             [] { startDetached(DownloadedLetterAudioStore::instance().clear()); });
}

} // namespace lectorio
