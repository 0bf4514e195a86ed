/*
 * Puts the real study screens into an existing route table by replacing the build function of the
 * entries whose names match. The diagram and add-reference builders get the whole navigation
 * state, while the others get just the values they need.
 */
#include "routes/route_groups.h"

#include "features/study/presentation/screens/add_note_screen.h"
#include "features/study/presentation/screens/add_reference_route.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study_detail/presentation/screens/study_detail_route.h"
#include "shared/app/app_services.h"

#include <QPointer>

namespace lectorio {

void installStudyScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        // The tests are separate ifs, but a route has one name, so at most one of them applies.
        if (route.name == QLatin1String("studies"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new ReadScreen(services.bibleStudyStore(), services.bibleText(), router,
                                      services.bottomNavVisibilityStore());
            };
        if (route.name == QLatin1String("diagram"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return buildDiagramScreen(state, router, services);
            };
        if (route.name == QLatin1String("add-note"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                QPointer<Router> guard(&router);
                // The screen keeps the closing callback and may run it later. The QPointer becomes
                // null when the router is destroyed, and the pop is then skipped instead of
                // reaching a dead object.
                return new AddNoteScreen(state.queryValue(QStringLiteral("passageId")), noteEditorServices(services, &router), [guard] {
                    if (guard)
                        guard->pop();
                });
            };
        if (route.name == QLatin1String("add-reference"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return buildAddReferenceScreen(state, router, services);
            };
    }
}

} // namespace lectorio
