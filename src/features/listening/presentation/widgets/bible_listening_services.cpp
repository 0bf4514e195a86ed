/*
 * Gathers what the listening views need from the app's container into one struct of plain
 * pointers. The struct owns none of the objects, so they must outlive the views that hold a copy
 * of it.
 */
#include "features/listening/presentation/widgets/bible_listening_services.h"

#include "features/listening/application/bible_audio_availability.h"
#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_listen_store.h"
#include "shared/app/app_services.h"

namespace lectorio {

BibleListeningServices bibleListeningServices(AppServices &services, Router *router)
{
    // Designated initialisers have to follow the declaration order of the struct. Members left out
    // keep their defaults, so `countAction` counts nothing and `folds` falls back to the
    // platform's state.
    return {.player = &services.hymnAudioPlaybackStore(),
            .cursor = &services.featureStore<BibleAudioCursorController>(),
            .listen = &services.featureStore<BibleListenStore>(),
            .availability = &services.featureStore<BibleAudioAvailability>(),
            .readingMode = &services.readingModeStore(),
            .bottomNav = &services.bottomNavVisibilityStore(),
            .reading = &services.readingPreferencesStore(),
            .text = &services.bibleText(),
            .router = router};
}

} // namespace lectorio
