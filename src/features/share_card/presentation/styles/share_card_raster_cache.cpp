/*
 * Keeps a drawing as an image in device pixels and paints that image again as long as size, scale
 * and subpixel position stay the same. The content of the draw callback isn't part of that test.
 */
#include "features/share_card/presentation/styles/share_card_raster_cache.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace lectorio {

namespace {

bool nearlyEqual(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6; }

} // namespace

void ShareCardRasterCache::paint(QPainter &painter, QPointF topLeft, QSizeF size,
                                 const std::function<void(QPainter &)> &draw) const
{
    if (size.isEmpty())
        return;
    const QTransform device = painter.deviceTransform();
    // Turned, sheared or mirrored painters can't reuse an upright image, so they draw directly and
    // leave the stored one as it is.
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        ++_draws;
        painter.save();
        painter.translate(topLeft);
        draw(painter);
        painter.restore();
        return;
    }
    const QPointF origin = device.map(topLeft);
    // Only the fraction of the position matters to the image. An origin of 10.25 splits into 10
    // and 0.25, so a move by whole pixels reuses it.
    const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
    const QPointF phase = origin - whole;
    const QPointF scale(device.m11(), device.m22());
    if (!_valid || _size != size || !nearlyEqual(_scale, scale) || !nearlyEqual(_phase, phase)) {
        // A width of 100 at scale 1.5 and phase 0.25 needs 151 pixels, and one more leaves room
        // for soft edges.
        const QSize pixels(int(std::ceil(size.width() * scale.x() + phase.x())) + 1,
                           int(std::ceil(size.height() * scale.y() + phase.y())) + 1);
        _image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _image.fill(Qt::transparent);
        QPainter recorder(&_image);
        recorder.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        recorder.translate(phase);
        recorder.scale(scale.x(), scale.y());
        draw(recorder);
        recorder.end();
        _size = size;
        _scale = scale;
        _phase = phase;
        _valid = true;
        ++_draws;
    }
    // Undoing the whole device transform here also cancels a pixel ratio: at 2 the world scale
    // becomes 0.5, so one image pixel covers one device pixel.
    painter.save();
    // Drawn in device pixels, on the pixel grid the image was made for.
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    painter.drawImage(whole, _image);
    painter.restore();
}

} // namespace lectorio
