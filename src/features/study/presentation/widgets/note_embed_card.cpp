/*
 * Measures and paints the card shown for an embed in a note. The constructor settles what is
 * shown: a notice overrides the block's content, and an image is loaded only without one. sizeAt
 * reserves the space, and paint divides that same space into caption, icon, close button and body.
 * Both follow the same constants, fonts and case distinctions, so a change to one needs the
 * matching change in the other, or text is cut off or leaves a gap.
 */
#include "features/study/presentation/widgets/note_embed_card.h"

#include "services/study/notes/note_image_attachments.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/lexicon_icon.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace lectorio {
namespace {

constexpr double kCaptionHeight = 22;
constexpr double kIconSize = 18;
constexpr double kGap = 8;
constexpr double kRadius = 12;

QFont captionFont() { return kitFont(14, 700); }
QFont noticeFont() { return kitFont(13); }

QRectF withoutPadding(const QRectF &card)
{
    return card.adjusted(NoteEmbedCard::kPadding, NoteEmbedCard::kPadding, -NoteEmbedCard::kPadding,
                         -NoteEmbedCard::kPadding);
}

} // namespace

QImage noteEmbedImage(const Json &ref)
{
    const std::optional<QString> path = noteImageFile(ref);
    if (!path)
        return {};
    const QFileInfo info(*path);
    if (!info.isFile())
        return {};
    // Each entry has the default cost of 1, so at most 24 images are kept.
    static QCache<QString, QImage> cache(24);
    // The modification time is part of the key, so a file that was replaced is read again instead
    // of showing its old picture.
    const QString key = *path + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch());
    if (QImage *kept = cache.object(key))
        return *kept;
    QImageReader reader(*path);
    // Applies the orientation stored in the file, so the size used for the card's height is that
    // of the upright picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // A failed read is not cached, so the next card for this file tries again.
    if (image.isNull())
        return {};
    // The cache owns the inserted copy and may delete it at any time, so the caller gets its own
    // QImage, which shares the pixels.
    cache.insert(key, new QImage(image));
    return image;
}

NoteEmbedCard::NoteEmbedCard(NoteBlock block, NoteTextStyles styles, bool removable, QString notice)
    : _block(std::move(block)), _styles(std::move(styles)), _removable(removable), _notice(std::move(notice))
{
    if (_notice.isEmpty() && _block.source == NoteEmbedSource::image)
        _image = noteEmbedImage(_block.ref);
}

QString NoteEmbedCard::iconName() const
{
    switch (_block.source) {
    case NoteEmbedSource::bible: return QStringLiteral("menu_book");
    case NoteEmbedSource::hymn: return QStringLiteral("music_note");
    case NoteEmbedSource::letter: return QStringLiteral("mail_outline");
    case NoteEmbedSource::commentary: return QStringLiteral("history_edu");
    case NoteEmbedSource::lexicon: return QStringLiteral("lexicon");
    case NoteEmbedSource::image: return QStringLiteral("image");
    case NoteEmbedSource::analysis: return QStringLiteral("hub");
    }
    return QStringLiteral("menu_book");
}

// Picks the text below the caption: a notice first, then the message for an image that did not
// load, then the snapshot. A loaded image has no text, and an analysis always ends with the line
// that offers its word map.
QString NoteEmbedCard::bodyText() const
{
    if (!_notice.isEmpty())
        return _notice;
    if (_block.source == NoteEmbedSource::image)
        return _image.isNull() ? kNoteImageUnavailable : QString();
    if (_block.source == NoteEmbedSource::analysis)
        return _block.snapshot.trimmed().isEmpty() ? QStringLiteral("Open word map")
                                                   : _block.snapshot.trimmed() + QStringLiteral("\nOpen word map");
    return _block.snapshot.trimmed();
}

double NoteEmbedCard::imageHeightAt(double width) const
{
    if (_image.isNull() || _image.width() <= 0)
        return 0;
    // Keeps the proportions up to the maximum height: an 800 by 600 image at width 400 asks for
    // 300. Beyond the cap the box is wider than the picture's shape, and paint crops it.
    return qMin(kMaxImageHeight, width * _image.height() / _image.width());
}

double NoteEmbedCard::textHeight(const QString &text, const QFont &font, double width) const
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(font);
    // The rectangle is practically endless in height, so only the width limits the wrapped text.
    return metrics.boundingRect(QRectF(0, 0, qMax(1.0, width), 1e6), Qt::TextWordWrap, text).height();
}

namespace {

QFont snapshotFont(const NoteTextStyles &styles) { return noteFont(styles, 15); }

} // namespace

QSizeF NoteEmbedCard::sizeAt(double width) const
{
    // Text wraps at the width inside the padding, and the result adds kMargin above and below the
    // card, which cardRect takes off again.
    const double inner = qMax(1.0, width - 2 * kPadding);
    double height = kPadding + kCaptionHeight;
    if (!_notice.isEmpty() || (_block.source == NoteEmbedSource::image && _image.isNull()))
        height += kGap + textHeight(bodyText(), noticeFont(), inner);
    else if (_block.source == NoteEmbedSource::image)
        height += kGap + imageHeightAt(inner);
    else if (const QString body = bodyText(); !body.isEmpty())
        height += kGap + textHeight(body, snapshotFont(_styles), inner);
    height += kPadding;
    return {width, height + 2 * kMargin};
}

QRectF NoteEmbedCard::cardRect(const QRectF &space) const { return space.adjusted(0, kMargin, -1, -kMargin); }

// A square as high as the caption, at the right end of the caption row, in the coordinates of the
// space passed in. It is empty when the card can't be removed, and paint then draws no button.
QRectF NoteEmbedCard::closeRect(const QRectF &space) const
{
    if (!_removable)
        return {};
    const QRectF inner = withoutPadding(cardRect(space));
    return QRectF(inner.right() - kCaptionHeight, inner.top(), kCaptionHeight, kCaptionHeight);
}

void NoteEmbedCard::paint(QPainter &painter, const QRectF &space) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(space);
    BoxDecoration look;
    QColor tint = AppColors::primary();
    tint.setAlphaF(0.08);
    look.color = tint;
    look.image = stainedGlassCardOverlay();
    look.borderColor = AppColors::primary();
    look.radii = CornerRadii::all(kRadius);
    paintBoxDecoration(painter, card, look, false);

    const QRectF inner = withoutPadding(card);
    const QRectF iconBox(inner.left(), inner.top() + (kCaptionHeight - kIconSize) / 2, kIconSize, kIconSize);
    // The lexicon icon comes from an SVG asset, not from an icon name. A card with a notice shows
    // the error icon whatever its source.
    if (_block.source == NoteEmbedSource::lexicon && _notice.isEmpty())
        paintIcon(painter, iconBox, QString(), QStringLiteral("assets/icons/alephalphasans.svg"), AppColors::primary(), kIconSize);
    else
        paintIcon(painter, iconBox, _notice.isEmpty() ? iconName() : QStringLiteral("error_outline"), std::nullopt,
                  AppColors::primary(), kIconSize);
    const QRectF close = closeRect(space);
    QRectF labelBox(iconBox.right() + kGap, inner.top(), inner.width() - kIconSize - kGap, kCaptionHeight);
    if (!close.isEmpty()) {
        // The label ends before the close button, so a long one is elided instead of running under
        // it.
        labelBox.setRight(close.left() - kGap);
        paintIcon(painter, close.adjusted(2, 2, -2, -2), QStringLiteral("close"), std::nullopt, AppColors::textMuted(),
                  kIconSize);
    }
    painter.setFont(captionFont());
    painter.setPen(AppColors::primary());
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(captionFont()).elidedText(_block.label, Qt::ElideRight, labelBox.width()));

    const double bodyTop = inner.top() + kCaptionHeight + kGap;
    const QRectF body(inner.left(), bodyTop, inner.width(), inner.bottom() - bodyTop);
    if (_notice.isEmpty() && _block.source == NoteEmbedSource::image && !_image.isNull()) {
        QPainterPath clip;
        clip.addRoundedRect(body, 8, 8);
        painter.setClipPath(clip);
        // Cover the box: scale to fill, crop the overflow evenly.
        const QSizeF scaled = QSizeF(_image.size()).scaled(body.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(body.center().x() - scaled.width() / 2, body.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, _image);
        painter.setClipping(false);
    } else if (const QString text = bodyText(); !text.isEmpty()) {
        // An image reaches this branch only when it failed to load, so its message gets the notice
        // font and muted colour, as sizeAt assumed when measuring.
        const bool notice = !_notice.isEmpty() || _block.source == NoteEmbedSource::image;
        painter.setFont(notice ? noticeFont() : snapshotFont(_styles));
        painter.setPen(notice ? AppColors::textMuted() : AppColors::text());
        painter.drawText(body, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter.restore();
}

} // namespace lectorio
