/*
 * Fills each selection run as a single path, built by the same landingBlockPath() that shapes the
 * landing flash. One fill per run keeps a translucent colour even where neighbouring lines meet.
 */
#include "features/bible/presentation/widgets/verse_selection_painter.h"

#include "features/reader_core/application/reader_marks/mark_paint_geometry.h"
#include "features/bible/presentation/widgets/verse_landing_flow.h"

#include <QPainter>

namespace lectorio {

void paintVerseSelectionBandsForChildren(QPainter &painter, const VerseFlowPaintLayer &layer)
{
    const QList<VerseSelectionRun> runs = verseSelectionRuns(layer.items, layer.geometry.items);
    if (runs.isEmpty())
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const VerseSelectionRun &run : runs) {
        // A run that yields no block is passed over and the remaining runs are still painted.
        const QList<LandingBlockRect> block = selectionRunBlock(run.rects);
        if (!block.isEmpty())
            painter.fillPath(landingBlockPath(block), QColor::fromRgba(run.color));
    }
    painter.restore();
}

VerseFlowUnderlay verseSelectionUnderlay() { return paintVerseSelectionBandsForChildren; }

} // namespace lectorio
