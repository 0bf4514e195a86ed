/*
 * Keeps one set of hooks for the whole program, made on first use; setting replaces both functions
 * together, and until then both are empty.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_interpretive_panel_hooks.h"

namespace lectorio {

namespace {

VerseInterpretivePanelHooks &programHooks()
{
    static VerseInterpretivePanelHooks hooks;
    return hooks;
}

} // namespace

void setVerseInterpretivePanelHooks(VerseInterpretivePanelHooks hooks)
{
    programHooks() = std::move(hooks);
}

const VerseInterpretivePanelHooks &verseInterpretivePanelHooks()
{
    return programHooks();
}

} // namespace lectorio
