/*
 * Gives three lexicon entries of an already built route table their real screens by overwriting
 * each entry's build function, found by route name. Path, page frame and scope stay as the table
 * set them. The container is captured by reference, so it must outlive the routes.
 */
#include "routes/route_groups.h"

#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"
#include "features/lexicon/presentation/screens/lexicon_screen.h"

namespace lectorio {

void installLexiconScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes)
        if (route.name == QLatin1String("lexicon"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return buildLexiconScreen(router, services);
            };
        else if (route.name == QLatin1String("lexeme"))
            // The number goes on as written; the route keeps its expanding frame.
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return buildLexemeScreen(state.parameter(QStringLiteral("strong")), router, services);
            };
        else if (route.name == QLatin1String("lexicon-quiz"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                std::optional<QString> setId = state.queryValue(QStringLiteral("set"));
                // An empty id, as in "?set=", is treated like an absent one, so the builder gets
                // either no value or a non-empty id.
                if (setId && setId->isEmpty())
                    setId.reset();
                return buildLexiconQuizScreen(setId, router, services);
            };
}

} // namespace lectorio
