/*
 * Looks up the emblem art for a document id and hands back a path to show. Coloured marks and
 * pictures come back as their asset path, while a plain SVG mark is painted into a PNG in the
 * temporary folder. That PNG is reused as long as it exists, so painting happens only when the
 * file is missing. An unreadable mark yields no path, and a failed write travels as an exception
 * up to the coroutine, which logs it.
 */
#include "features/confessions/presentation/widgets/confession_artwork.h"

#include "config/app_paths.h"
#include "features/confessions/application/confession_emblem_art.h"
#include "platform/file_replacement.h"
#include "shared/widgets/effects/smooth_painter.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

#include <algorithm>
#include <stdexcept>

namespace lectorio {
namespace {

constexpr double kSealRadius = 256;
// The stroke is centred on this radius, so a width of 12 covers 244 to 256 and the ring's outer
// edge meets the edge of the disc.
constexpr double kSealRingRadius = 250;
constexpr double kSealRingWidth = 12;
// The mark's longer side spans 64 % of the seal.
constexpr double kSealMarkSpan = 327.68;

std::optional<QString> renderMark(const QString &asset, const QString &documentId)
{
    const auto fileName = confessionArtworkFileName(documentId);
    if (!fileName)
        return std::nullopt;
    const QString target = QDir(QDir::tempPath()).filePath(*fileName);
    if (QFileInfo::exists(target))
        return target;
    const QByteArray png = paintConfessionSeal(asset);
    if (png.isEmpty())
        return std::nullopt;
    // Throwing keeps a failed write apart from an unreadable mark, which returns nothing and
    // leaves no log line.
    if (!replaceFileContents(target, png))
        throw std::runtime_error(("cannot write " + target).toStdString());
    return target;
}

} // namespace

QByteArray paintConfessionSeal(const QString &svgAsset)
{
    QSvgRenderer renderer(svgAsset.startsWith(QLatin1String("assets/")) ? assetPath(svgAsset.mid(7)) : svgAsset);
    const QSizeF natural = renderer.defaultSize();
    if (!renderer.isValid() || natural.isEmpty())
        return {};
    const QColor navy = QColor::fromRgba(kConfessionEmblemNavy);
    const QColor gold = QColor::fromRgba(kConfessionEmblemGold);
    // The longer side sets the scale, so the proportions stay. A mark of 100 × 200 gets 1.6384, is
    // drawn 163.84 × 327.68 and starts at (174.08, 92.16).
    const double s = kSealMarkSpan / std::max(natural.width(), natural.height());

    // The mark alone, made gold by source-in, then laid on the seal.
    QImage mark(kConfessionSealSide, kConfessionSealSide, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    {
        SmoothPainter p(&mark);
        p.translate((kConfessionSealSide - natural.width() * s) / 2, (kConfessionSealSide - natural.height() * s) / 2);
        p.scale(s, s);
        renderer.render(&p, QRectF(QPointF(), natural));
        // The fill below is given in image pixels, so the mark's shift and scale must go first.
        // Source-in then keeps the alpha of what is already drawn and replaces only its colour.
        p.resetTransform();
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(mark.rect(), gold);
    }
    QImage seal(kConfessionSealSide, kConfessionSealSide, QImage::Format_ARGB32_Premultiplied);
    seal.fill(Qt::transparent);
    {
        SmoothPainter p(&seal);
        const QPointF centre(kSealRadius, kSealRadius);
        p.setPen(Qt::NoPen);
        p.setBrush(navy);
        p.drawEllipse(centre, kSealRadius, kSealRadius);
        p.drawImage(0, 0, mark);
        QColor ring = gold;
        ring.setAlphaF(0.85);
        p.setPen(QPen(ring, kSealRingWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, kSealRingRadius, kSealRingRadius);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!seal.save(&buffer, "PNG"))
        return {};
    return png;
}

QCoro::Task<std::optional<QString>> resolveConfessionArtwork(QString documentId)
{
    const auto art = confessionEmblemArtFor(documentId);
    if (!art)
        co_return std::nullopt;
    if (art->mode != ConfessionEmblemMode::markSvg)
        co_return art->asset;
    try {
        co_return renderMark(art->asset, documentId);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("resolveConfessionArtwork failed for ") + documentId + QStringLiteral(": ")
                                  + QString::fromStdString(error.what());
        co_return std::nullopt;
    }
}

} // namespace lectorio
