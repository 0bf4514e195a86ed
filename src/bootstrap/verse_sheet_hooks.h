#pragma once

namespace lectorio {

// Hands the study feature's cross-reference list and new-study connect sheet
// to the reader's verse and range sheets.
void attachVerseSheetHooks();

} // namespace lectorio
