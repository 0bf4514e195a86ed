#include "features/share_card/presentation/share_card_render.h"

#include <QBuffer>
#include <QImageWriter>
#include <QWidget>

#include <cmath>

namespace lectorio {

QImage renderShareCardImage(QWidget &card, double pixelRatio)
{
    const QSize pixels(int(std::lround(card.width() * pixelRatio)), int(std::lround(card.height() * pixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    card.ensurePolished();
    card.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QByteArray encodeShareCardPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace lectorio
