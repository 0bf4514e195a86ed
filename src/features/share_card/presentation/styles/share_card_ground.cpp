#include "features/share_card/presentation/styles/share_card_ground.h"

#include <QPainter>

namespace lectorio {

void ShareCardPaintedLayer::setPainter(std::unique_ptr<ShareCardGroundPainter> painter)
{
    if (!painter)
        return;
    if (!_painter || painter->shouldRepaint(*_painter))
        _recorded = false;
    _painter = std::move(painter);
}

void ShareCardPaintedLayer::paint(QPainter &painter, const QRectF &area) const
{
    if (!_painter || area.isEmpty())
        return;
    if (!_recorded || _recordedSize != area.size()) {
        _picture = QPicture();
        QPainter recorder(&_picture);
        recorder.setRenderHint(QPainter::Antialiasing);
        recorder.setRenderHint(QPainter::SmoothPixmapTransform);
        _painter->paint(recorder, area.size());
        recorder.end();
        _recordedSize = area.size();
        _recorded = true;
        ++_paints;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPicture(area.topLeft(), _picture);
    painter.restore();
}

} // namespace lectorio
