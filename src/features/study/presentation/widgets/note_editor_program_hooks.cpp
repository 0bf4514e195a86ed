/*
 * Holds one set of hooks for the whole process in a function-local static, created on first use;
 * setting hooks replaces the entire set.
 */
#include "features/study/presentation/widgets/note_editor_program_hooks.h"

namespace lectorio {

namespace {

NoteEditorProgramHooks &programHooks()
{
    static NoteEditorProgramHooks hooks;
    return hooks;
}

} // namespace

void setNoteEditorProgramHooks(NoteEditorProgramHooks hooks) { programHooks() = std::move(hooks); }

const NoteEditorProgramHooks &noteEditorProgramHooks() { return programHooks(); }

} // namespace lectorio
