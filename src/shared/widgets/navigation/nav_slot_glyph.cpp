/*
 * Draws one line of text, centred when it fits and otherwise left-aligned with a gradient pen,
 * restoring the painter's state on both paths.
 */
#include "shared/widgets/navigation/nav_slot_glyph.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace lectorio {

void paintFadingLabel(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                      const QColor &colour)
{
    painter.save();
    painter.setFont(font);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    if (width <= box.width()) {
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
        painter.restore();
        return;
    }
    QLinearGradient fade(box.topLeft(), box.topRight());
    QColor clear = colour;
    // The clear end keeps the text's own hue, so only the opacity changes along the fade.
    clear.setAlpha(0);
    fade.setColorAt(0, colour);
    // In a 100 px box the first 70 px stay solid and the last 30 fade.
    fade.setColorAt(0.7, colour);
    fade.setColorAt(1, clear);
    painter.setPen(QPen(QBrush(fade), 1));
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace lectorio
