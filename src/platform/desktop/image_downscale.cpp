/*
 * Decodes the first frame of a picture at a reduced or enlarged size and encodes it again as PNG,
 * with separate answers for bytes that cannot be decoded and frames that cannot be encoded.
 */
#include "platform/desktop/image_downscale.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace lectorio {
namespace {

// The first frame at `width` pixels wide; narrower pictures keep their size
// unless `mayEnlarge`. A null image when the bytes are no picture.
QImage firstFrameAtWidth(const QByteArray &bytes, int width, bool mayEnlarge)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    const QSize size = reader.size();
    if (size.isValid() && size.width() > 0 && width > 0 && (mayEnlarge || size.width() > width)) {
        // 400x300 at width 200 gives height 150. A very flat 1000x2 at width 100 gives 0.2, which
        // rounds to 0 and is raised to 1, since a picture needs at least one row.
        const int height = std::max(1, int(qRound64(double(size.height()) * width / size.width())));
        reader.setScaledSize(QSize(width, height));
    }
    return reader.read();
}

QByteArray pngOf(const QImage &frame)
{
    QByteArray png;
    QBuffer output(&png);
    output.open(QIODevice::WriteOnly);
    // A failed save may leave part of a file behind; clearing it makes empty mean failure.
    if (!frame.save(&output, "PNG"))
        png.clear();
    return png;
}

} // namespace

QByteArray scaledPngAtWidth(const QByteArray &bytes, int width)
{
    const QImage frame = firstFrameAtWidth(bytes, width, true);
    const QByteArray png = frame.isNull() ? QByteArray() : pngOf(frame);
    return png.isEmpty() ? bytes : png;
}

FirstFramePng firstFrameAsPng(const QByteArray &bytes, int maxWidth)
{
    const QImage frame = firstFrameAtWidth(bytes, maxWidth, false);
    if (frame.isNull())
        return {};
    // decoded is true even when the PNG comes back empty, so the caller can tell the two failures
    // apart.
    return FirstFramePng{true, pngOf(frame)};
}

} // namespace lectorio
