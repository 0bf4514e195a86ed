#include "features/devotional/presentation/widgets/devotional_step_view_kinds.h"

#include "bootstrap/app_providers.h"
#include "features/bible/application/translation_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_session_hooks.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/devotional/presentation/widgets/devotional_catechism_view.h"
#include "features/devotional/presentation/widgets/devotional_hymn_view.h"
#include "features/devotional/presentation/widgets/devotional_letter_view.h"
#include "features/devotional/presentation/widgets/devotional_quiz_members.h"
#include "features/devotional/presentation/widgets/devotional_step_views.h"
#include "features/study/application/bible_study_store.h"
#include "routes/router.h"
#include "utils/translation_choice.h"

namespace lectorio {

void installDevotionalStepViews(AppServices &services)
{
    setDevotionalSessionTelemetry(&DevotionalTelemetry::instance());
    const auto devotionalTranslation = [&services] {
        return devotionalTranslationIdFor(services.translationStore().translationId());
    };
    const auto today = [] { return devotionalQuizDaySeed(QDate::currentDate()); };
    setDevotionalStepView(
        DevotionalStepKind::lexiconQuiz,
        [&services, devotionalTranslation, today](const DevotionalStep &step, const DevotionalStepActions &actions) {
            ReviewStore *review = &services.reviewStore();
            return new DevotionalQuizView(devotionalLexiconQuiz(step.route,
                                                                resolveAnalysisTranslation(devotionalTranslation()),
                                                                today(), {.review = review}),
                                          actions.lexiconQuizDone, {.review = review});
        });
    setDevotionalStepView(DevotionalStepKind::topicQuiz, [&services, today](const DevotionalStep &step,
                                                                            const DevotionalStepActions &actions) {
        ReviewStore *review = &services.reviewStore();
        return new DevotionalQuizView(
            devotionalTopicQuiz(step.route, services.bibleStudyStore().topics(),
                                resolveAnalysisTranslation(services.translationStore().translationId()), today(),
                                {.review = review}),
            actions.topicQuizDone, {.review = review});
    });
    setDevotionalStepView(DevotionalStepKind::confession,
                          [&services, today](const DevotionalStep &step, const DevotionalStepActions &actions) {
                              ReviewStore *review = &services.reviewStore();
                              return new DevotionalQuizView(devotionalConfessionQuiz(step.route, today(), {}, review),
                                                            actions.confessionQuizDone, {.review = review});
                          });
    setDevotionalStepView(DevotionalStepKind::catechism,
                          [devotionalTranslation](const DevotionalStep &step, const DevotionalStepActions &actions) {
                              return new DevotionalCatechismView(step.route, devotionalTranslation(), actions.router);
                          });
    setDevotionalStepView(DevotionalStepKind::letter, [](const DevotionalStep &step, const DevotionalStepActions &) {
        return new DevotionalLetterView(step.route);
    });
    setDevotionalStepView(DevotionalStepKind::hymn,
                          [&services](const DevotionalStep &step, const DevotionalStepActions &) {
                              return new DevotionalHymnView(step.route, services.hymnPreferencesStore());
                          });
}

} // namespace lectorio
