#pragma once

namespace lectorio {

// Hands the study detail's interpretive analysis sheet to the Analyze launches.
void attachAnalyzeSheetHooks();

} // namespace lectorio
