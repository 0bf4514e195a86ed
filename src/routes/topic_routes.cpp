/*
 * Installs the screens of the topics tab, the topic quiz, the new-topic page and a topic's own
 * page over the entries with those names. The stores are taken from the container each time a
 * screen is built, and the container is captured by reference, so it must outlive the routes.
 * Entries with other names are left alone.
 */
#include "routes/route_groups.h"

#include "features/review/application/review_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/presentation/screens/add_topic_screen.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/screens/topic_quiz_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "shared/app/app_services.h"

namespace lectorio {

void installTopicScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("topics"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The review store is requested by type, here and for the quiz below, so both
                // screens work with the container's ReviewStore.
                return new TopicsScreen(router, services.bibleStudyStore(), services.featureStore<ReviewStore>());
            };
        else if (route.name == QLatin1String("topic-quiz"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                std::optional<QString> topicId = state.queryValue(QStringLiteral("topic"));
                // An empty topic, as in "?topic=", is turned into no value. The quiz screen thus
                // has two cases to handle, a non-empty id or none, and never an empty id.
                if (topicId && topicId->isEmpty())
                    topicId.reset();
                return new TopicQuizScreen(router, services.bibleStudyStore(), services.bibleText(),
                                           services.featureStore<ReviewStore>(), services.translationStore(), topicId);
            };
        else if (route.name == QLatin1String("add-topic"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // Scan results come from the same store type the topic page below asks for.
                return new AddTopicScreen(router, services.bibleStudyStore(),
                                          services.featureStore<TopicScanResultsStore>());
            };
        else if (route.name == QLatin1String("topic-detail"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // The topic id is a path segment, not a query value, and is passed on as text.
                return new TopicDetailScreen(state.parameter(QStringLiteral("id")), router,
                                             {.study = services.bibleStudyStore(),
                                              .scans = services.featureStore<TopicScanResultsStore>(),
                                              .player = services.hymnAudioPlaybackStore(),
                                              .connectivity = services.connectivityStore()});
            };
    }
}

} // namespace lectorio
