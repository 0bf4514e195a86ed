/*
 * Registers three callbacks that let the verse sheet open the new-study sheet and build a
 * cross-reference list or a topic orbit card without naming their classes. Each callback adds what
 * its caller does not pass directly: the Bible text service singleton, or stores taken from
 * AppServices. They capture nothing and work from their arguments alone.
 */
#include "bootstrap/verse_sheet_hooks.h"

#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/topic_orbit/presentation/widgets/verse_topic_orbit_card.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_inputs.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"

namespace lectorio {

void attachVerseSheetHooks()
{
    setVerseSheetProgramHooks({.connectNewStudy =
                                   [](QPointer<QWidget> context, QString passageId, QPointer<BibleStudyStore> study) {
                                       return showNewStudyConnectSheet(std::move(context), std::move(passageId),
                                                                       std::move(study), BibleJsonService::instance());
                                   },
                               .crossReferenceList = [](const CrossReferenceListTarget &target, AppServices &app,
                                                        QPointer<Router> router) -> QWidget * {
                                   // A null router is passed on as it is, since this widget takes
                                   // the QPointer itself.
                                   return new CrossReferenceList(target, &app.bibleStudyStore(), app.bibleText(),
                                                                 &app.translationStore(), std::move(router));
                               },
                               .topicOrbitCard = [](const VerseOrbitCardInputs &inputs, AppServices &app,
                                                    QPointer<Router> router) -> VerseOrbitCardView * {
                                   // The card takes the router by reference, and a QPointer turns
                                   // null once its object is destroyed, so the dereference below
                                   // needs this check. Callers must be ready for a null card.
                                   if (!router)
                                       return nullptr;
                                   return new VerseTopicOrbitCard(inputs, *router, &app.bibleStudyStore());
                               }});
}

} // namespace lectorio
