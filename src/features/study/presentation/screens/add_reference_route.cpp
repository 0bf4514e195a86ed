/*
 * Turns the route's query into the arguments of an AddReferenceScreen and wires that screen to the
 * stores, the passage picker, the reference-weight sheet and the router. addReferenceArgumentsOf
 * only reads the keys; buildAddReferenceScreen hands its result to the screen, whose constructor
 * acts on it. The screen reaches navigation and analysis through the callbacks set here, which run
 * after the build function has returned.
 */
#include "features/study/presentation/screens/add_reference_route.h"

#include "shared/app/app_services.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/study/presentation/screens/add_reference_screen.h"
#include "features/study/presentation/screens/new_note_passage_picker.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/route_state.h"
#include "shared/navigation/router.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"

#include <QPointer>

namespace lectorio {

AddReferenceArguments addReferenceArgumentsOf(const RouteState &state)
{
    // The screen's prefill needs toVerseEnd as well as toVerseStart, but not fromVerseEnd: with
    // fromVerse 16 and no fromVerseEnd the source range is 16 to 16.
    return AddReferenceArguments{.passageId = state.queryValue(QStringLiteral("passageId")),
                                 .fromBook = state.queryValue(QStringLiteral("fromBook")),
                                 .fromChapter = state.queryInt(QStringLiteral("fromChapter")),
                                 .fromVerse = state.queryInt(QStringLiteral("fromVerse")),
                                 .fromVerseEnd = state.queryInt(QStringLiteral("fromVerseEnd")),
                                 .toBook = state.queryValue(QStringLiteral("toBook")),
                                 .toChapter = state.queryInt(QStringLiteral("toChapter")),
                                 .toVerseStart = state.queryInt(QStringLiteral("toVerseStart")),
                                 .toVerseEnd = state.queryInt(QStringLiteral("toVerseEnd"))};
}

QWidget *buildAddReferenceScreen(const RouteState &state, Router &router, AppServices &services)
{
    // The callbacks outlive this call and may run when the router is gone, so they hold a
    // QPointer, which then reads as null.
    const QPointer<Router> guard(&router);
    // Held as a plain pointer by openAnalysis, so the services must outlive the screen.
    AppServices *app = &services;
    AddReferenceServices screen{
        .store = &services.bibleStudyStore(),
        .translations = &services.translationStore(),
        .text = &services.bibleText(),
        .close =
            [guard] {
                if (guard)
                    guard->pop();
            },
        .openAnalysis = {},
        .pickPassage = [store = QPointer<BibleStudyStore>(&services.bibleStudyStore()), text = &services.bibleText()](
                           QWidget *context) { return showNewNotePassagePicker(context, store, *text); },
        .lookup = {}};
    screen.openAnalysis = [app, guard](QWidget *context, ReferenceWeightRequest request) {
        AnalysisViewServices analysis{.app = app, .text = &app->bibleText()};
        analysis.actions = verseActionsServices(*app, guard.data());
        return showReferenceWeightSheet(context, std::move(request), std::move(analysis));
    };
    return new AddReferenceScreen(addReferenceArgumentsOf(state), std::move(screen));
}

} // namespace lectorio
