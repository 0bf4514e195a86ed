/*
 * Connects the synthesis feature to the devotional-synthesis route, the synthesis step view, the
 * warm-up hook and the path analysis board. The views share one function that looks up the
 * translation id on demand, while the warm-up takes the id from its target.
 */
#include "routes/route_groups.h"

#include "services/bible/reader/translation_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_session_hooks.h"
#include "features/synthesis/application/devotional_synthesis_loader.h"
#include "features/synthesis/presentation/screens/devotional_synthesis_screen.h"
#include "features/devotional/presentation/widgets/devotional_step_views.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_view.h"
#include "features/paths/presentation/widgets/path_analysis_question_view.h"
#include "shared/app/app_services.h"

#include <QPointer>

namespace lectorio {

void installDevotionalSynthesis(QList<RouteEntry> &routes, AppServices &services)
{
    // A guarded pointer, because the function below is copied into long-lived callbacks. It turns
    // null if the store is destroyed first.
    const QPointer<TranslationStore> translations(&services.translationStore());
    const std::function<QString()> translationId = [translations] {
        // Read at call time, so a later change of translation is seen. With the store gone, an
        // empty id goes to devotionalTranslationIdFor.
        return devotionalTranslationIdFor(translations ? translations->translationId() : QString());
    };
    for (RouteEntry &route : routes)
        if (route.name == QLatin1String("devotional-synthesis"))
            route.build = [&services, translationId](const RouteState &state, Router &router) -> QWidget * {
                return new DevotionalSynthesisScreen(
                    router, {.streak = services.devotionalStreakStore(), .translationId = translationId},
                    devotionalSynthesisRouteOf(state.location));
            };
    // From here on nothing depends on the route list, so these hooks are set even if the route is
    // absent.
    setDevotionalStepView(DevotionalStepKind::synthesis,
                          [translationId](const DevotionalStep &step, const DevotionalStepActions &actions) -> QWidget * {
                              return new DevotionalSynthesisView(step.route, actions.synthesisSolved, translationId);
                          });
    setDevotionalSynthesisWarmUp([](DevotionalSynthesisTarget target) {
        return DevotionalSynthesisLoader::instance().warm(target.bookId, target.chapter, target.verse,
                                                          target.translationId, target.hard);
    });
    // Assigns to the slot the function returns by reference, replacing the board builder held
    // there before.
    programPathAnalysisBoard() = [translationId](const QString &link, std::function<void()> onSolved) -> QWidget * {
        return new DevotionalSynthesisView(link, std::move(onSolved), translationId);
    };
}

} // namespace lectorio
