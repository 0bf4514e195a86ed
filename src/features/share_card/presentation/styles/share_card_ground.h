#pragma once

// The drawn grounds and ornaments of the cards, and the layer that keeps
// what one drew until a painter that should repaint replaces it.

#include "features/share_card/presentation/styles/share_card_raster_cache.h"

#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;

namespace lectorio {

class ShareCardGroundPainter {
public:
    virtual ~ShareCardGroundPainter() = default;
    // Paints the area from (0, 0) to `size`.
    virtual void paint(QPainter &painter, QSizeF size) const = 0;
    // True when this painter would draw otherwise than `old`.
    [[nodiscard]] virtual bool shouldRepaint(const ShareCardGroundPainter &old) const = 0;
};

class ShareCardPaintedLayer final {
public:
    // Keeps the recorded drawing unless the new painter should repaint.
    void setPainter(std::unique_ptr<ShareCardGroundPainter> painter);
    [[nodiscard]] const ShareCardGroundPainter *painter() const { return _painter.get(); }
    // Draws into the area, recording the painter first when needed.
    void paint(QPainter &painter, const QRectF &area) const;
    // How often the painter has drawn.
    [[nodiscard]] int paints() const { return _pixels.draws(); }

private:
    std::unique_ptr<ShareCardGroundPainter> _painter;
    ShareCardRasterCache _pixels;
};

} // namespace lectorio
