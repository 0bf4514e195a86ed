#include "features/share_card/presentation/styles/share_card_ground.h"

#include <QPainter>

namespace lectorio {

void ShareCardPaintedLayer::setPainter(std::unique_ptr<ShareCardGroundPainter> painter)
{
    if (!painter)
        return;
    if (!_painter || painter->shouldRepaint(*_painter))
        _pixels.invalidate();
    _painter = std::move(painter);
}

void ShareCardPaintedLayer::paint(QPainter &painter, const QRectF &area) const
{
    if (!_painter || area.isEmpty())
        return;
    // Strokes centred on the area's edge and the Chi-Rho's serifs reach a little past it.
    constexpr double margin = 2;
    const QSizeF size = area.size();
    _pixels.paint(painter, area.topLeft() - QPointF(margin, margin), size + QSizeF(2 * margin, 2 * margin),
                  [&](QPainter &canvas) {
                      canvas.translate(margin, margin);
                      _painter->paint(canvas, size);
                  });
}

} // namespace lectorio
