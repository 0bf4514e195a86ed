#include "features/share_card/presentation/share_card_render.h"

#include <QBuffer>
#include <QImageWriter>
#include <QWidget>

#include <cmath>

namespace lectorio {

namespace {

// A PNG zlib level a little below the default: the same size for these
// pictures in less time.
constexpr int kShareCardPngQuality = 50;

bool everyPixelOpaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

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
    writer.setQuality(kShareCardPngQuality);
    // An opaque card is written without its alpha channel: a smaller file, sooner.
    if (!writer.write(everyPixelOpaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image))
        return {};
    return bytes;
}

} // namespace lectorio
