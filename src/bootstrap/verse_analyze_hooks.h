#pragma once

namespace lectorio {

// Hands the study detail's interpretive analysis panel to the verse sheet's Analyze tab.
void attachVerseAnalyzeHooks();

} // namespace lectorio
