/*
 * Builds the set afresh at each call from three separate sources, matched by field name, and keeps
 * no state of its own.
 */
#include "features/bible/presentation/widgets/reader_flow_underlays.h"

#include "features/bible/presentation/widgets/verse_landing_flow.h"
#include "features/bible/presentation/widgets/verse_mark_painter.h"
#include "features/bible/presentation/widgets/verse_selection_painter.h"

namespace lectorio {

VerseFlowUnderlays readerFlowUnderlays()
{
    return {.landingFlash = landingFlashUnderlay(), .marks = verseMarkUnderlay(), .selection = verseSelectionUnderlay()};
}

} // namespace lectorio
