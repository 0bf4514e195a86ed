#pragma once

namespace lectorio {

// Hands the letters and hymns features' pickers and the study detail's word
// map of a saved analysis to the note editor.
void attachNoteEditorHooks();

} // namespace lectorio
