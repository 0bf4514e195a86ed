/*
 * Attaches screen builders to the confession routes of a table that is already filled, matching by
 * name. A builder runs when its page is made and only then asks the container for stores, taking
 * its other inputs from the route state. The main, saved and reader pages ask for the same
 * ConfessionReaderStore type, and the main, quiz and reader pages for the same ReviewStore type,
 * so a change to either store touches several pages.
 */
#include "routes/route_groups.h"

#include "services/bible/reader/translation_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/screens/confession_catalog_screen.h"
#include "features/confessions/presentation/screens/confession_compare_screen.h"
#include "features/confessions/presentation/screens/confession_quiz_screen.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/screens/confession_saved_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/review/application/review_store.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/app/app_services.h"
#include "shared/state/connectivity_store.h"

namespace lectorio {

void installConfessionScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("confessions"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The result is dropped: the call is made just so that the container is asked for
                // this store before the screen is built.
                services.downloadedConfessionAudioStore();
                auto *screen = new ConfessionsScreen(router, services.featureStore<ConfessionReaderStore>(),
                                                     services.connectivityStore());
                // Set after construction but before the screen is handed over, so the page has its
                // review store by the time the caller receives it.
                screen->setReviewStore(services.featureStore<ReviewStore>());
                return screen;
            };
        else if (route.name == QLatin1String("confession-catalog"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new ConfessionCatalogScreen(router, services.libraryBulkInstallController(),
                                                   &services.connectivityStore());
            };
        else if (route.name == QLatin1String("confession-saved"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new ConfessionSavedScreen(router, services.featureStore<ConfessionReaderStore>());
            };
        else if (route.name == QLatin1String("confession-quiz"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return new ConfessionQuizScreen(state.queryValue(QStringLiteral("doc")), router,
                                                services.featureStore<ReviewStore>());
            };
        else if (route.name == QLatin1String("confession-compare"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                // Both query values are passed on as read; this builder needs no store and so
                // captures nothing.
                return new ConfessionCompareScreen(state.queryValue(QStringLiteral("a")), state.queryValue(QStringLiteral("b")),
                                                   router);
            };
        else if (route.name == QLatin1String("confession-reader") ||
                 route.name == QLatin1String("westminster-confession-legacy"))
            route.build = [&services, legacy = route.name != QLatin1String("confession-reader")](
                              const RouteState &state, Router &router) -> QWidget * {
                // The legacy flag is worked out while the table is filled and copied into the
                // lambda, because route refers to a list entry and must not be relied on once the
                // table has been handed over. The legacy path has no documentId segment, so its id
                // is fixed: /confessions/westminster opens westminster-confession, while
                // /confessions/abc opens abc.
                ConfessionReaderRoute reader{
                    .documentId = legacy ? QStringLiteral("westminster-confession") : state.parameter(QStringLiteral("documentId")),
                    .section = state.queryValue(QStringLiteral("section")),
                    .q = state.queryValue(QStringLiteral("q")),
                };
                // The struct carries addresses of objects reached through the container, not
                // copies, so the container has to outlive the screen.
                return new ConfessionReaderScreen(std::move(reader),
                                                  {.router = &router,
                                                   .reader = &services.featureStore<ConfessionReaderStore>(),
                                                   .connectivity = &services.connectivityStore(),
                                                   .player = &services.hymnAudioPlaybackStore(),
                                                   .reading = &services.readingPreferencesStore(),
                                                   .translations = &services.translationStore(),
                                                   .review = &services.featureStore<ReviewStore>(),
                                                   .text = &services.bibleText()});
            };
    }
}

} // namespace lectorio
