#include "routes/route_groups.h"

#include "bootstrap/app_providers.h"
#include "features/topics/presentation/screens/topic_quiz_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"

namespace lectorio {

void installTopicScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("topics"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new TopicsScreen(router, services.bibleStudyStore(), services.reviewStore());
            };
        else if (route.name == QLatin1String("topic-quiz"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                std::optional<QString> topicId = state.queryValue(QStringLiteral("topic"));
                if (topicId && topicId->isEmpty())
                    topicId.reset();
                return new TopicQuizScreen(router, services.bibleStudyStore(), services.reviewStore(),
                                           services.translationStore(), topicId);
            };
    }
}

} // namespace lectorio
