/*
 * Installs the chronology cards and gives the theologian, edition and insights routes their
 * screens. Path parameters say what to open, and optional query values narrow it down. The
 * insights builder collects these in an argument struct first.
 */
#include "routes/route_groups.h"

#include "features/chronology/presentation/widgets/chronology_chart_cards.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/screens/edition_screen.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/theologian/presentation/screens/theologian_screen.h"
#include "services/study/bible_study_store.h"
#include "services/lexicon/lexicon_service.h"
#include "shared/app/app_services.h"

namespace lectorio {

void installInsightsScreens(QList<RouteEntry> &routes, AppServices &services)
{
    // Done once per call and independent of the routes found below.
    installChronologyInsightsCards();
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("theologian"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return new TheologianScreen(services.featureStore<InsightsProviders>(), &router,
                                            state.parameter(QStringLiteral("authorId")),
                                            state.queryValue(QStringLiteral("book")));
            };
        if (route.name == QLatin1String("edition"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                return new EditionScreen(&router, state.parameter(QStringLiteral("editionId")));
            };
        // Skips the rest of the loop body for other routes. A branch for another route must go
        // above this line, or it will not be reached.
        if (route.name != QLatin1String("insights"))
            continue;
        route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
            InsightsScreenArgs args;
            const QString book = state.parameter(QStringLiteral("bookId"));
            // An empty book id leaves args.bookId at its default, so the screen is not handed an
            // empty string as if it were a book.
            if (!book.isEmpty())
                args.bookId = book;
            // Chapter is read as a number and the three below as text. Each is assigned without a
            // fallback.
            args.chapter = state.queryInt(QStringLiteral("chapter"));
            args.strong = state.queryValue(QStringLiteral("strong"));
            args.topic = state.queryValue(QStringLiteral("topic"));
            args.focus = state.queryValue(QStringLiteral("focus"));
            // Topics are passed as a function, so the screen gets the study store's topics as they
            // are at the time of the call. The args are moved, so they must not be read after
            // this.
            return new InsightsScreen({.providers = &services.featureStore<InsightsProviders>(),
                                       .router = &router,
                                       .translations = &services.translationStore(),
                                       .lexicon = &LexiconService::instance(),
                                       .topics = [&services] { return services.bibleStudyStore().topics(); }},
                                      std::move(args));
        };
    }
}

} // namespace lectorio
