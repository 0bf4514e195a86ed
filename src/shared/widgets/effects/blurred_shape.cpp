/*
 * Draws soft glows from cached pictures. A path is moved into a small local frame with room for
 * the blur around it, and that shifted shape, with its colour, sigma and pixel ratio, becomes the
 * cache key. The same shape elsewhere on the canvas therefore reuses its picture. On a miss the
 * picture is filled, blurred, drawn and then stored; a line takes the same way once its stroke has
 * been turned into an outline.
 */
#include "shared/widgets/effects/blurred_shape.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPaintDevice>

#include <cmath>

namespace lectorio {
namespace {

// Images are kept until about 48 MB of them are held.
constexpr qsizetype kBlurredShapeCacheBytes = qsizetype(48) << 20;

QCache<QString, QImage> &blurredShapeCache()
{
    static QCache<QString, QImage> cache(kBlurredShapeCacheBytes);
    return cache;
}

// Quarter pixels: finer differences cannot be seen in a blur.
QString blurredShapeKey(const QPainterPath &shape, const QColor &colour, double sigma, double dpr)
{
    QString key = QStringLiteral("%1|%2|%3|").arg(colour.rgba()).arg(std::lround(sigma * 8)).arg(dpr);
    key.reserve(key.size() + int(shape.elementCount()) * 10);
    // The element type goes in beside the rounded point (10.3 becomes 41), so a line and a curve
    // through the same points get different keys.
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element element = shape.elementAt(i);
        key += QString::number(int(element.type)) + QLatin1Char(',') + QString::number(std::lround(element.x * 4)) +
               QLatin1Char(',') + QString::number(std::lround(element.y * 4)) + QLatin1Char(';');
    }
    return key;
}

QImage renderedBlurredShape(const QPainterPath &shape, const QSizeF &box, const QColor &colour, double sigma, double dpr)
{
    QImage image(QSize(int(std::ceil(box.width() * dpr)), int(std::ceil(box.height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the blur rewrites the image's pixels.
        SmoothPainter painter(&image);
        painter.fillPath(shape, colour);
    }
    // The blur works on device pixels, so a sigma of 4 at a ratio of 2 becomes 8.
    blurImage(image, sigma * dpr);
    return image;
}

} // namespace

void paintBlurredPath(QPainter &painter, const QPainterPath &path, const QColor &colour, double sigma)
{
    if (path.isEmpty() || colour.alpha() == 0)
        return;
    if (sigma <= 0) {
        painter.fillPath(path, colour);
        return;
    }
    const double margin = std::ceil(3.0 * sigma);
    const QRectF bounds = path.boundingRect();
    // Whole-pixel origin, so the image lands on the pixel grid; the fraction stays in the shape.
    const QPointF origin(std::floor(bounds.left()) - margin, std::floor(bounds.top()) - margin);
    // With a left edge at 10.3 and a sigma of 2, the margin is 6, the origin 4, and the shifted
    // shape starts at 6.3.
    const QPainterPath shape = path.translated(-origin);
    const QSizeF box(std::ceil(bounds.right() - origin.x() + margin), std::ceil(bounds.bottom() - origin.y() + margin));
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QString key = blurredShapeKey(shape, colour, sigma, dpr);
    if (const QImage *cached = blurredShapeCache().object(key)) {
        painter.drawImage(origin, *cached);
        return;
    }
    const QImage image = renderedBlurredShape(shape, box, colour, sigma, dpr);
    painter.drawImage(origin, image);
    // The cache owns this copy, which shares its pixels with the local image. QCache deletes at
    // once an entry costing more than its whole limit, so the drawing above uses the local image
    // and not the cached one.
    blurredShapeCache().insert(key, new QImage(image), image.sizeInBytes());
}

void paintBlurredLine(QPainter &painter, QPointF from, QPointF to, double width, const QColor &colour, double sigma)
{
    QPainterPath line(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    paintBlurredPath(painter, stroker.createStroke(line), colour, sigma);
}

} // namespace lectorio
