#pragma once

// Counts drawn in figures of equal width: each digit sits in a cell as wide
// as the font's widest digit, so a count that changes does not jiggle.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace lectorio {

[[nodiscard]] double equalWidthFiguresAdvance(const QString &text, const QFont &font);
// Left-aligned and vertically centred in the box.
void drawEqualWidthFigures(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                           const QColor &colour);

} // namespace lectorio
