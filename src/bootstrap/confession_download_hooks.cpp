/*
 * Registers, under the confession audio folder, a callback that clears the downloaded narration
 * records. The clearing is started detached, so the wipe does not wait for it.
 */
#include "bootstrap/confession_download_hooks.h"

#include "services/confessions/downloads/confession_audio_download_service.h"
#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "services/library/local_library_wiper.h"
#include "utils/async.h"

namespace lectorio {

void attachConfessionDownloadHooks()
{
    LocalLibraryWiper::registerDownloadStore(ConfessionAudioDownloadService::kFolder,
                                             [] { startDetached(DownloadedConfessionAudioStore::instance().clear()); });
}

} // namespace lectorio
