#pragma once

// Paints a landing flash under a verse flow's text, through the flow's
// landing-flash underlay.

#include "features/reader_core/application/verse_landing_block.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"

#include <QPainterPath>

namespace lectorio {

// The block's rectangles as one path, each rounded at its flagged corners.
[[nodiscard]] QPainterPath landingBlockPath(const QList<LandingBlockRect> &block);

// Fills the block of the items that carry a flash, in the flash colour with
// its alpha scaled by the flash's current opacity; nothing at opacity 0.
void paintLandingFlash(QPainter &painter, const VerseFlowPaintLayer &layer);

// The underlay to install as VerseFlowUnderlays::landingFlash.
[[nodiscard]] VerseFlowUnderlay landingFlashUnderlay();

} // namespace lectorio
