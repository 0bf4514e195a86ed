/*
 * Registers three functions with the note editor in one struct: the letter picker, the hymn picker
 * and the sheet for a stored analysis. Plain function pointers are enough, as nothing has to be
 * captured or adapted.
 */
#include "bootstrap/note_editor_hooks.h"

#include "features/hymns/presentation/screens/hymn_picker_screen.h"
#include "features/letters/presentation/screens/letter_picker_screen.h"
#include "features/study/presentation/widgets/note_editor_program_hooks.h"
#include "features/study_detail/presentation/widgets/stored_analysis_map.h"
#include "shared/navigation/router.h"

namespace lectorio {

void attachNoteEditorHooks()
{
    setNoteEditorProgramHooks({.pickLetter = &pickLetterOnDevice,
                               .pickHymn = &pickHymnFromLibrary,
                               .showStoredAnalysis = &showStoredAnalysisMapSheet});
}

} // namespace lectorio
