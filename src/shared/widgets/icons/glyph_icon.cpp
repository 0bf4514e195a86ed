/*
 * Paints a named glyph onto a transparent square pixmap and returns it as an icon.
 */
#include "shared/widgets/icons/glyph_icon.h"

#include "shared/widgets/navigation/nav_icon.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace lectorio {

QIcon glyphIcon(const QString &name, const QColor &colour, double boxSize, double glyphSize)
{
    // A box of 20.5 rounds up to 21, giving 42 × 42 pixels.
    const int side = int(std::ceil(boxSize));
    QPixmap pixmap(QSize(side, side) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, boxSize, boxSize), name, std::nullopt, colour, glyphSize);
    return QIcon(pixmap);
}

} // namespace lectorio
