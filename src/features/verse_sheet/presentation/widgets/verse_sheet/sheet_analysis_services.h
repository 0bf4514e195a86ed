#pragma once

// What the analysis views opened from a verse or range sheet reach.

#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_inputs.h"

namespace lectorio {

// The sheet's app services and text, with the verse actions of linked
// references (pushed on `router` when one is given).
[[nodiscard]] AnalysisViewServices sheetAnalysisServices(const VerseSheetServices &services, Router *router = nullptr);

} // namespace lectorio
