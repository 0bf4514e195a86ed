/*
 * Registers one view factory per supported step kind, each a lambda holding pointers to the stores
 * its view needs. Nothing is built here: a factory runs later, when a view is wanted for a step,
 * and only then reads the translation, the topics and the date. Each factory first checks its
 * guarded stores and returns null if one is gone. The quiz factories also pass on the completion
 * callback that belongs to their kind. Registration is process-wide, so calling this again
 * replaces the earlier factories.
 */
#include "features/devotional/presentation/widgets/devotional_step_view_kinds.h"

#include "services/bible/reader/translation_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_session_hooks.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/devotional/presentation/widgets/devotional_catechism_view.h"
#include "features/devotional/presentation/widgets/devotional_hymn_view.h"
#include "features/devotional/presentation/widgets/devotional_letter_view.h"
#include "features/devotional/presentation/widgets/devotional_quiz_members.h"
#include "features/devotional/presentation/widgets/devotional_step_views.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/review/application/review_store.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/bible/translation_choice.h"

namespace lectorio {

void installDevotionalStepViews(AppServices &services)
{
    setDevotionalSessionTelemetry(&DevotionalTelemetry::instance());
    // The views outlive no store: a factory whose stores have gone builds nothing, and the card shows its preview.
    const QPointer<ReviewStore> review = &services.featureStore<ReviewStore>();
    // The lambdas capture these pointers by value and never the services reference, which may no
    // longer be valid when a factory runs.
    const QPointer<TranslationStore> translations = &services.translationStore();
    const QPointer<BibleStudyStore> study = &services.bibleStudyStore();
    const QPointer<HymnPreferencesStore> hymns = &services.hymnPreferencesStore();
    // A plain pointer that no factory checks, unlike the stores: the text service has to live as
    // long as the factories stay registered.
    BibleJsonService *text = &services.bibleText();
    // Called inside the factories, so the date is that of the moment a quiz is built. A quiz
    // opened after midnight uses the new day even if the app was started the day before.
    const auto today = [] { return devotionalQuizDaySeed(QDate::currentDate()); };
    // The explicit QWidget return type is needed here and below: a lambda returning both nullptr
    // and a concrete view pointer has no single type to deduce.
    setDevotionalStepView(DevotionalStepKind::lexiconQuiz,
                          [review, translations, text, today](const DevotionalStep &step,
                                                              const DevotionalStepActions &actions) -> QWidget * {
                              if (!review || !translations)
                                  return nullptr;
                              // Read at build time, so a change of translation shows in the next
                              // quiz built, not in one already on screen.
                              const QString translation =
                                  resolveAnalysisTranslation(devotionalTranslationIdFor(translations->translationId()));
                              // The review store goes both into making the quiz and into the view
                              // itself. The completion callback may be empty, as with every action
                              // the session hands over.
                              return new DevotionalQuizView(
                                  devotionalLexiconQuiz(step.route, translation, today(),
                                                        {.strongs = devotionalVerseStrongsIn(*text), .review = review}),
                                  actions.lexiconQuizDone, {.review = review});
                          });
    setDevotionalStepView(DevotionalStepKind::topicQuiz,
                          [review, translations, study, text,
                           today](const DevotionalStep &step, const DevotionalStepActions &actions) -> QWidget * {
                              // The study store is checked as well, since its topics are read
                              // directly below.
                              if (!review || !translations || !study)
                                  return nullptr;
                              return new DevotionalQuizView(
                                  devotionalTopicQuiz(step.route, study->topics(),
                                                      resolveAnalysisTranslation(translations->translationId()),
                                                      today(), *text, {.review = review}),
                                  actions.topicQuizDone, {.review = review});
                          });
    // The confession quiz depends on no translation or Bible text, so the review store is the only
    // one it has to check.
    setDevotionalStepView(
        DevotionalStepKind::confession,
        [review, today](const DevotionalStep &step, const DevotionalStepActions &actions) -> QWidget * {
            if (!review)
                return nullptr;
            return new DevotionalQuizView(devotionalConfessionQuiz(step.route, today(), {}, review),
                                          actions.confessionQuizDone, {.review = review});
        });
    setDevotionalStepView(
        DevotionalStepKind::catechism,
        [translations, text](const DevotionalStep &step, const DevotionalStepActions &actions) -> QWidget * {
            if (!translations)
                return nullptr;
            // The router may be null; it is handed to the view as it comes.
            return new DevotionalCatechismView(step.route, devotionalTranslationIdFor(translations->translationId()),
                                               text, actions.router);
        });
    // Needs only the step's route, so there is no store to check and the factory always returns a
    // view.
    setDevotionalStepView(DevotionalStepKind::letter, [](const DevotionalStep &step, const DevotionalStepActions &) {
        return new DevotionalLetterView(step.route);
    });
    setDevotionalStepView(DevotionalStepKind::hymn,
                          [hymns](const DevotionalStep &step, const DevotionalStepActions &) -> QWidget * {
                              if (!hymns)
                                  return nullptr;
                              // The view takes the store by dereferencing the pointer, so the null
                              // check above must stay ahead of it.
                              return new DevotionalHymnView(step.route, *hymns);
                          });
}

} // namespace lectorio
