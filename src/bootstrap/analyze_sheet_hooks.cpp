/*
 * Passes the sheet function's address to the launchers' setter, joining two features whose headers
 * are both included here.
 */
#include "bootstrap/analyze_sheet_hooks.h"

#include "features/analyze/presentation/widgets/analyze_launchers.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_sheet.h"

namespace lectorio {

void attachAnalyzeSheetHooks()
{
    setProgramInterpretiveSheet(&showInterpretiveWeightSheet);
}

} // namespace lectorio
