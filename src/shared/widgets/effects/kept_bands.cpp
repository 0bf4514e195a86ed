/*
 * Paints a tall widget from cached strips of at most 256 device rows, making each strip the first
 * time an exposed rectangle touches it. A change of key, size or pixel ratio discards them all;
 * otherwise draw() only copies the strips it needs.
 */
#include "shared/widgets/effects/kept_bands.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Counted in device pixels, so every band starts on a whole pixel at any ratio
// and costs about as much at any ratio.
constexpr int kBandRows = 256;

QPixmap paintedBand(const QWidget &widget, QSize pixels, qreal ratio, int band,
                    const std::function<void(QPainter &, const QRectF &)> &paint)
{
    const int rows = std::min(kBandRows, pixels.height() - band * kBandRows);
    QPixmap picture(pixels.width(), rows);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const qreal top = band * kBandRows / ratio;
    QPainter into(&picture);
    into.setFont(widget.font());
    // Shifted so that paint can use the widget's own coordinates: at ratio 2, band 1 starts at 256
    // / 2 = 128.
    into.translate(0, -top);
    paint(into, QRectF(0, top, widget.width(), rows / ratio));
    return picture;
}

} // namespace

void KeptBands::draw(QPainter &painter, const QWidget &widget, const QRect &exposed, const QString &key,
                     const std::function<void(QPainter &, const QRectF &)> &paint)
{
    const QRect shown = exposed & widget.rect();
    if (shown.isEmpty())
        return;
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = (QSizeF(widget.size()) * ratio).toSize();
    if (_key != key || _pixels != pixels || _ratio != ratio) {
        // Rounded up to cover the remainder: 600 rows give 3 bands, the last with 88. They start
        // null, which marks them as not yet painted.
        _bands = QList<QPixmap>((pixels.height() + kBandRows - 1) / kBandRows);
        _key = key;
        _pixels = pixels;
        _ratio = ratio;
    }
    const int firstRow = int(std::floor(shown.top() * ratio));
    // QRect's bottom is inclusive, hence the 1 added before scaling.
    const int lastRow = std::min(int(std::ceil((shown.bottom() + 1) * ratio)), pixels.height()) - 1;
    for (int band = firstRow / kBandRows; band <= lastRow / kBandRows && band < _bands.size(); ++band) {
        QPixmap &kept = _bands[band];
        if (kept.isNull())
            kept = paintedBand(widget, pixels, ratio, band, paint);
        painter.drawPixmap(QPointF(0, band * kBandRows / ratio), kept);
    }
}

} // namespace lectorio
