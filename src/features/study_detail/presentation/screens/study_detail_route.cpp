/*
 * Connects the program's long-lived services to the study detail screen. The first function fills
 * a bundle of service pointers and adds three callbacks that open analysis sheets; the second
 * reads the passage id and the mode from the route and builds the screen with that bundle. The
 * widgets thus reach the analysis sheets through plain callbacks. The bundle and its callbacks
 * keep pointers to the services, so those must outlive the screen.
 */
#include "features/study_detail/presentation/screens/study_detail_route.h"

#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/analysis/presentation/screens/multi_reference_weight_view.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/study/presentation/screens/add_note_screen.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "shared/navigation/route_state.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "utils/async.h"

namespace lectorio {

StudyDetailServices studyDetailServices(AppServices &services, Router &router)
{
    // The callbacks start empty and are assigned below, once the helper they share exists.
    StudyDetailServices detail{.store = &services.bibleStudyStore(),
                               .translations = &services.translationStore(),
                               .router = &router,
                               .app = &services,
                               .text = &services.bibleText(),
                               .openPairAnalysis = {},
                               .openSynthesis = {},
                               .openTopicWeight = {}};
    AppServices *app = &services;
    // The callbacks can run long after this function returns, so the router is held by a guarded
    // pointer: data() gives null once it is destroyed, where a plain reference would dangle.
    const QPointer<Router> guard(&router);
    // A factory, not a ready value: the analysis services are put together anew at each launch, so
    // the router is looked up at that moment.
    auto analysisServices = [app, guard] {
        AnalysisViewServices analysis{.app = app, .text = &app->bibleText()};
        analysis.actions = verseActionsServices(*app, guard.data());
        return analysis;
    };
    // Detached, so the caller gets control back at once while the sheet's task runs on; the
    // synthesis callback does the same.
    detail.openPairAnalysis = [analysisServices](QWidget *context, ReferenceWeightRequest request) {
        startDetached(showReferenceWeightSheet(context, std::move(request), analysisServices()));
    };
    detail.openSynthesis = [analysisServices](QWidget *context, MultiReferenceRequest request) {
        startDetached(showMultiReferenceWeightSheet(context, std::move(request), analysisServices()));
    };
    // Unlike the two above, this returns the task, so the caller can await it.
    detail.openTopicWeight = [analysisServices](QWidget *context, TopicVerseRequest request) {
        return showTopicVerseWeightSheet(context, std::move(request), analysisServices());
    };
    return detail;
}

QWidget *buildDiagramScreen(const RouteState &state, Router &router, AppServices &services)
{
    // Created without a parent, so the caller has to take ownership of the widget. The loader
    // lambda captures a pointer to the text service, not the service itself.
    return new DiagramScreen(state.parameter(QStringLiteral("id")),
                             diagramModeFromQuery(state.queryValue(QStringLiteral("mode"))),
                             studyDetailServices(services, router), noteEditorServices(services, &router),
                             [text = &services.bibleText()](QString passageId, QString translationId) {
                                 return text->getPassageById(std::move(passageId), std::move(translationId));
                             });
}

} // namespace lectorio
