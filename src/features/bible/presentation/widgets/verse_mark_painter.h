#pragma once

// Paints the reader's marks under a verse flow's text: washes, then
// outlines (filled first when they have a fill), the selected outline
// pulsing, glowing or marching with the mark clock.

#include "features/reader_core/application/reader_marks/mark_paint_geometry.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"

#include <QPen>

class QPainterPath;

namespace lectorio {

void paintVerseMarkSpans(QPainter &painter, const QList<VerseMarkBox> &boxes, double t);
void paintVerseMarkSpansForChildren(QPainter &painter, const VerseFlowPaintLayer &layer);

// A dashed pen for a marching outline: Qt counts dashes and the offset in
// pen widths, so the lengths are divided by the width.
[[nodiscard]] QPen marchingPen(const QColor &color, double width, MarkupAnimation animation, double phase);
// Strokes the shape as dashes sliding by `phase`; whole when the pattern has no length.
void paintMarchingBorder(QPainter &painter, const QPainterPath &shape, const QColor &color, double width,
                         MarkupAnimation animation, double phase);

// The underlay to install as VerseFlowUnderlays::marks.
[[nodiscard]] VerseFlowUnderlay verseMarkUnderlay();

} // namespace lectorio
