/*
 * Copies the sheet's app services and text for the analysis views, adding verse actions only when
 * `app` is set, because building them dereferences it.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/sheet_analysis_services.h"

#include "shared/widgets/sheets/verse_actions_sheet.h"

namespace lectorio {

AnalysisViewServices sheetAnalysisServices(const VerseSheetServices &services, Router *router)
{
    AnalysisViewServices out{.app = services.app, .text = services.text};
    if (out.app)
        out.actions = verseActionsServices(*out.app, router);
    return out;
}

} // namespace lectorio
