/*
 * Shows a round portrait that starts as initials and may later change to a downloaded picture. The
 * constructor filters the address and starts a detached coroutine, which reports back through
 * showImage after success and failure alike, so the fetching flag is cleared either way.
 * paintEvent chooses between picture and initials by whether _image is null.
 */
#include "features/theologian/presentation/widgets/theologian_portrait.h"

#include "services/downloads/binary_download_client.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace lectorio {

namespace {

// The download can outlive the widget, so the coroutine holds a QPointer and tests it after the
// wait, before each use. Both parameters are taken by value because the coroutine outlives the
// constructor call that started it.
QCoro::Task<> fetchPortrait(QPointer<TheologianPortrait> portrait, QUrl address)
{
    try {
        QCoro::Task<QByteArray> read =
            BinaryDownloadClient::readBytes(address.toString(), {}, TheologianPortrait::kMaxBytes);
        const QByteArray bytes = co_await std::move(read);
        if (portrait)
            portrait->showImage(QImage::fromData(bytes));
    } catch (const std::exception &error) {
        qInfo("[theologian] portrait not loaded: %s", error.what());
        if (portrait)
            portrait->showImage(QImage());
    }
}

} // namespace

TheologianPortrait::TheologianPortrait(QString initials, const std::optional<QString> &portrait, QWidget *parent)
    : QWidget(parent), _initials(std::move(initials))
{
    setObjectName(QStringLiteral("TheologianPortrait"));
    setFixedSize(kSize, kSize);
    if (const std::optional<QUrl> address = fetchableAddress(portrait)) {
        _fetching = true;
        startDetached(fetchPortrait(QPointer<TheologianPortrait>(this), *address));
    }
}

std::optional<QUrl> TheologianPortrait::fetchableAddress(const std::optional<QString> &portrait)
{
    if (!portrait)
        return std::nullopt;
    const QUrl url(portrait->trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

void TheologianPortrait::showImage(const QImage &image)
{
    _fetching = false;
    if (image.isNull())
        return;
    const int decoded = kSize * 2;
    // Expanding fills the square on both sides and the copy then cuts out the middle: a 400×200
    // picture becomes 224×112, and the 112 pixels from x = 56 are kept.
    const QImage scaled = image.scaled(decoded, decoded, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    _image = scaled.copy((scaled.width() - decoded) / 2, (scaled.height() - decoded) / 2, decoded, decoded);
    update();
}

void TheologianPortrait::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-pixel inset keeps the one-pixel outline, which is centred on this edge, inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath circle;
    circle.addEllipse(box);
    QColor fill = AppColors::border();
    fill.setAlphaF(0.35f);
    painter.fillPath(circle, fill);
    if (_image.isNull()) {
        painter.setFont(kitFont(18, 700));
        painter.setPen(AppColors::textSecondary());
        painter.drawText(rect(), Qt::AlignCenter, _initials);
    } else {
        painter.save();
        painter.setClipPath(circle);
        painter.drawImage(box, _image);
        painter.restore();
    }
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
}

} // namespace lectorio
