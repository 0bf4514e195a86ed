/*
 * Paints a document's round emblem, either straight onto a caller's painter or through a small
 * fixed-size widget that does the same. The layers go from back to front: glow, navy disc, then
 * mark, picture or monogram, and last the gold ring. Rendered marks and loaded pictures are kept
 * in static caches shared by all emblems. Those caches have no lock, so painting has to stay on
 * one thread.
 */
#include "features/confessions/presentation/widgets/confession_emblem.h"

#include "config/app_paths.h"
#include "features/confessions/application/confession_emblem_art.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/confession_serif.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace lectorio {
namespace {

QString emblemFilePath(const QString &asset)
{
    return asset.startsWith(QLatin1String("assets/")) ? assetPath(asset.mid(7)) : asset;
}

// Centres the picture in the box with its proportions kept. For 200 × 100 in a box of 50 × 50,
// cover scales by 0.5 to 100 × 50 and overflows the sides, while the other case scales by 0.25 to
// 50 × 25. An empty size returns the box itself, which avoids a division by zero.
QRectF fitted(QSizeF natural, const QRectF &box, bool cover)
{
    if (natural.isEmpty())
        return box;
    const double scale = cover ? std::max(box.width() / natural.width(), box.height() / natural.height())
                               : std::min(box.width() / natural.width(), box.height() / natural.height());
    const QSizeF size = natural * scale;
    return {box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height()};
}

// The mark drawn into a transparent picture and made gold wherever it is opaque.
QImage goldMark(const QString &asset, QSize pixels)
{
    static QHash<QString, QImage> cache;
    // The pixel size is part of the key because each size is rendered afresh from the vector data;
    // a scaled copy would blur.
    const QString key = asset + QLatin1Char('|') + QString::number(pixels.width()) + QLatin1Char('x')
                        + QString::number(pixels.height());
    if (const auto found = cache.constFind(key); found != cache.cend())
        return *found;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(emblemFilePath(asset));
    if (renderer.isValid()) {
        SmoothPainter p(&image);
        renderer.render(&p, fitted(renderer.defaultSize(), QRectF(QPointF(), QSizeF(pixels)), false));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), QColor::fromRgba(kConfessionEmblemGold));
    }
    // The whole cache is dropped once it holds more than 128 pictures, which bounds the memory
    // when many sizes are asked for. A mark that cannot be read is stored too, as a transparent
    // picture, and is not tried again until then.
    if (cache.size() > 128)
        cache.clear();
    cache.insert(key, image);
    return image;
}

QImage rasterEmblem(const QString &asset)
{
    static QHash<QString, QImage> cache;
    if (const auto found = cache.constFind(asset); found != cache.cend())
        return *found;
    // A picture that fails to load is cached as a null image, and the emblem then shows just the
    // navy disc and its ring.
    return *cache.insert(asset, QImage(emblemFilePath(asset)));
}

void paintMonogram(QPainter &painter, const QRectF &disc, const ConfessionMeta &meta)
{
    const QString monogram = confessionMonogram(meta);
    // Longer monograms get smaller letters to stay inside the ring: on a disc of 46, two letters
    // are set at 16.56 and three at 12.88.
    const double size = disc.width() * (monogram.size() <= 2 ? 0.36 : 0.28);
    KitTextStyle style = confessionSerif(size, {.fontWeight = 700, .letterSpacing = 0.5});
    painter.setFont(style.font);
    painter.setPen(QColor::fromRgba(kConfessionEmblemGold));
    painter.drawText(disc, Qt::AlignCenter, monogram);
}

} // namespace

void paintConfessionEmblem(QPainter &painter, const QRectF &disc, const ConfessionMeta &meta)
{
    const double size = disc.width();
    const QColor gold = QColor::fromRgba(kConfessionEmblemGold);
    QColor glow = gold;
    glow.setAlphaF(0.2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The glow is kept round inside the painted area: a view no larger than
    // the disc would otherwise show its square edge.
    QPainterPath glowArea;
    glowArea.addEllipse(QRectF(painter.device() ? QRectF(0, 0, painter.device()->width(), painter.device()->height()) : disc)
                            .intersected(disc.adjusted(-0.3 * size, -0.3 * size, 0.3 * size, 0.3 * size)));
    painter.setClipPath(glowArea);
    paintBoxShadows(painter, disc, CornerRadii::all(size / 2),
                    {BoxShadow{glow, QPointF(0, 0.04 * size), 0.28 * size, 0.02 * size}});
    QPainterPath circle;
    circle.addEllipse(disc);
    // This replaces the glow's clip, so a photo that overflows the disc is cut to the circle.
    painter.setClipPath(circle);
    painter.fillPath(circle, QColor::fromRgba(kConfessionEmblemNavy));
    const auto art = confessionEmblemArtFor(meta.id);
    if (!art) {
        paintMonogram(painter, disc, meta);
    } else if (art->mode == ConfessionEmblemMode::markSvg) {
        // Insets of 18 % leave the mark 64 % of the disc, the same share as on the painted seal.
        const QRectF box = disc.adjusted(0.18 * size, 0.18 * size, -0.18 * size, -0.18 * size);
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // Rendering in device pixels keeps the mark sharp on dense screens: a disc of 46 gives a
        // box of 29.44, which at ratio 2 becomes 59 pixels.
        const QSize pixels(int(std::ceil(box.width() * ratio)), int(std::ceil(box.height() * ratio)));
        painter.drawImage(box, goldMark(art->asset, pixels));
    } else {
        const QImage picture = rasterEmblem(art->asset);
        const bool photo = art->mode == ConfessionEmblemMode::photo;
        const QRectF box = photo ? disc : disc.adjusted(0.1 * size, 0.1 * size, -0.1 * size, -0.1 * size);
        painter.drawImage(fitted(picture.size(), box, photo), picture);
    }
    // The ring is drawn unclipped so the circle's clip cannot roughen its outer edge; restore()
    // brings back the clip the caller had.
    painter.setClipping(false);
    QColor ring = gold;
    ring.setAlphaF(0.85);
    painter.setPen(QPen(ring, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(0.75, 0.75, -0.75, -0.75));
    painter.restore();
}

ConfessionEmblem::ConfessionEmblem(ConfessionMeta meta, double size, QWidget *parent)
    : QWidget(parent), _meta(std::move(meta)), _size(size)
{
    setObjectName(QStringLiteral("ConfessionEmblem:") + _meta.id);
    setFixedSize(sizeHint());
}

// Rounded up to whole pixels, while painting uses the exact size: 45.5 takes a widget of 46. The
// widget adds no room for the glow, so little of it shows here.
QSize ConfessionEmblem::sizeHint() const { return {int(std::ceil(_size)), int(std::ceil(_size))}; }

void ConfessionEmblem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintConfessionEmblem(painter, QRectF(0, 0, _size, _size), _meta);
}

} // namespace lectorio
