/*
 * Installs the screens of the paths tab and its trivia and session pages by replacing the build
 * function of the entries with matching names. Each lambda reads what it needs from the navigation
 * state, takes the stores from the container at build time and returns a new screen. The container
 * is held by reference and must outlive the routes.
 */
#include "routes/route_groups.h"

#include "features/review/application/review_store.h"
#include "features/paths/application/trivia_play_request.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/screens/trivia_book_journey_screen.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "shared/app/app_services.h"
#include "utils/uri_encoding.h"

namespace lectorio {

void installPathsScreen(QList<RouteEntry> &routes, AppServices &services)
{
    // The whole if/else chain is the loop's single statement, so a second statement in the loop
    // would need braces around the body.
    for (RouteEntry &route : routes)
        if (route.name == QLatin1String("paths"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new PathsScreen(router, {.visibility = services.bottomNavVisibilityStore(),
                                                .streak = services.devotionalStreakStore(),
                                                .widgetPreferences = services.widgetPreferencesStore(),
                                                .packs = &services.assetPackStore(),
                                                .study = &services.bibleStudyStore()});
            };
        else if (route.name == QLatin1String("paths-trivia-book"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return new TriviaBookJourneyScreen(router, state.parameter(QStringLiteral("bookId")),
                                                   &services.assetPackStore());
            };
        else if (route.name == QLatin1String("path-session"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // The index arrives as path text. If parseInteger cannot read it, the session
                // starts from 1: "3" gives 3, "abc" gives 1.
                return new PathSessionScreen(router, state.parameter(QStringLiteral("setId")),
                                             parseInteger(state.parameter(QStringLiteral("index"))).value_or(1),
                                             {.streak = &services.devotionalStreakStore(),
                                              .study = &services.bibleStudyStore(),
                                              .translations = &services.translationStore(),
                                              .text = &services.bibleText(),
                                              .widgetPreferences = &services.widgetPreferencesStore(),
                                              .services = &services,
                                              .review = &services.featureStore<ReviewStore>()});
            };
        else if (route.name == QLatin1String("paths-trivia"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // The query is a list of pairs that may repeat a key, whereas the hash holds one
                // value per key. Inserting in order lets later pairs replace earlier ones, so
                // "a=1&a=2" ends as "2", the same rule RouteState::queryValue follows.
                QHash<QString, QString> query;
                for (const auto &[key, value] : state.query)
                    query.insert(key, value); // the last value of a key holds
                // The request is made from the query alone, so a trivia round can be described
                // entirely by its location.
                return new TriviaSessionScreen(router, TriviaPlayRequest::fromQuery(query),
                                               {.translations = &services.translationStore(),
                                                .streak = &services.devotionalStreakStore(),
                                                .services = &services});
            };
}

} // namespace lectorio
