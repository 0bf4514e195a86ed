#pragma once

// The samples of the style grid and the fill toggle: "Abc" at 12 in the
// text colour, styled by the mark colour as a mark of that style is drawn.

#include "models/study/markup.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace lectorio {

// The display name of a style ("Highlight", "Small caps", "Connection", …).
[[nodiscard]] QString markStyleName(MarkupType type);

// The sample of a style, centred in the box.
void paintMarkStyleDemo(QPainter &painter, const QRectF &box, MarkupType type, const QColor &markColor);
// "Abc" framed in the mark colour, the frame filled at 0.3 when `fill`.
void paintMarkFillDemo(QPainter &painter, const QRectF &box, bool fill, const QColor &markColor);

} // namespace lectorio
