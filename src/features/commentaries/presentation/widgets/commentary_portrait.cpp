/*
 * Loads a portrait from an asset, a file or the network and paints it as a circle.
 * loadCommentaryPortrait picks the reader by the kind of source; the widget's show crops what
 * arrives and asks for a repaint, and a null image leaves the placeholder.
 */
#include "features/commentaries/presentation/widgets/commentary_portrait.h"

#include "config/app_paths.h"
#include "features/commentaries/application/commentary_portrait_source.h"
#include "platform/regular_file.h"
#include "shared/widgets/images/network_image.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace lectorio {
namespace {

// Decoded at twice the shown size, cropped to fill it.
QImage covered(const QImage &image)
{
    // A 400 × 200 image is scaled to 160 × 80, and the crop then starts at x = (160 - 80) / 2 =
    // 40, so the middle is kept.
    constexpr int decoded = CommentaryPortrait::kSize * 2;
    if (image.isNull())
        return {};
    const QImage scaled = image.scaled(decoded, decoded, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - decoded) / 2, (scaled.height() - decoded) / 2, decoded, decoded);
}

// A FIFO at the name is never waited on.
QImage portraitFile(const QString &path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxPortraitFileBytes);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

} // namespace

void loadCommentaryPortrait(QWidget *owner, const QString &path, std::function<void(const QImage &)> show)
{
    // For a file or an asset that cannot be decoded, show still runs, with a null image; for the
    // placeholder kind it is not called at all.
    const CommentaryPortraitSource source = commentaryPortraitSource(path);
    switch (source.kind) {
    case CommentaryPortraitSource::Kind::placeholder: break;
    case CommentaryPortraitSource::Kind::asset: show(QImage(assetPath(source.location))); break;
    case CommentaryPortraitSource::Kind::file: show(portraitFile(source.location)); break;
    case CommentaryPortraitSource::Kind::network: {
        loadNetworkImage(owner, QUrl(source.location), std::move(show));
        break;
    }
    }
}

CommentaryPortrait::CommentaryPortrait(const QString &path, QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    // The callback holds a bare this, which works because this widget is also the owner that
    // limits the callback's life. An asset or file calls show before the constructor returns.
    loadCommentaryPortrait(this, path, [this](const QImage &image) { show(image); });
}

void CommentaryPortrait::show(QImage image)
{
    _image = covered(image);
    update();
}

void CommentaryPortrait::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, kSize, kSize);
    QPainterPath circle;
    circle.addRoundedRect(box, kSize / 2.0, kSize / 2.0);
    if (_image.isNull()) {
        painter.fillPath(circle, AppColors::surfaceLight());
        // The inset of 9 on each side leaves 40 - 18 = 22 px, the icon's size.
        paintIcon(painter, box.adjusted(9, 9, -9, -9), QStringLiteral("person"), std::nullopt, AppColors::textMuted(), 22);
        return;
    }
    painter.setClipPath(circle);
    // The 80 px image is drawn into a 40 px box, so a screen at double scale gets its full detail.
    painter.drawImage(box, _image);
}

} // namespace lectorio
