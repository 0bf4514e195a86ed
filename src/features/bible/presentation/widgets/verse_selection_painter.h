#pragma once

// Paints the word selection under a verse flow's text as one block per run
// of one colour, however many lines and verses it spans.

#include "features/bible/presentation/widgets/verse_flow_view.h"

namespace lectorio {

void paintVerseSelectionBandsForChildren(QPainter &painter, const VerseFlowPaintLayer &layer);

// The underlay to install as VerseFlowUnderlays::selection.
[[nodiscard]] VerseFlowUnderlay verseSelectionUnderlay();

} // namespace lectorio
