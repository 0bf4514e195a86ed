#include "features/listening/presentation/widgets/bible_listening_services.h"

#include "bootstrap/app_providers.h"

namespace lectorio {

BibleListeningServices bibleListeningServices(AppServices &services, Router *router)
{
    return {.player = &services.hymnAudioPlaybackStore(),
            .cursor = &services.bibleAudioCursorController(),
            .listen = &services.bibleListenStore(),
            .availability = &services.bibleAudioAvailability(),
            .readingMode = &services.readingModeStore(),
            .bottomNav = &services.bottomNavVisibilityStore(),
            .underlines = &services.lexiconUnderlineStore(),
            .reading = &services.readingPreferencesStore(),
            .text = &services.bibleText(),
            .router = router};
}

} // namespace lectorio
