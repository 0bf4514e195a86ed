/*
 * Draws an author's portrait, or a tinted icon tile, inside a rounded clip. The constructor reads
 * the file once and keeps the whole image; each paint scales and crops it afresh through
 * letterPortraitCover().
 */
#include "features/letters/presentation/widgets/letter_author_avatar.h"

#include "features/letters/application/letter_portrait_source.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

// The image is scaled until it covers the zoomed square, then the focus shares out the surplus.
// For 200 by 300, side 100 and scale 1.2 it becomes 120 by 180; a focus of (0.5, 0.25) cuts at x =
// 20 * 0.5 = 10 and y = 80 * 0.25 = 20.
QImage letterPortraitCover(const QImage &image, int side, const LetterPortraitFocus &focus)
{
    const int zoomed = qRound(side * focus.scale);
    const QImage scaled = image.scaled(zoomed, zoomed, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy(qRound((scaled.width() - side) * focus.alignment.x()),
                       qRound((scaled.height() - side) * focus.alignment.y()), side, side);
}

LetterAuthorAvatar::LetterAuthorAvatar(const QString &portrait, QColor color, int size, bool circular,
                                       const QString &authorName, QWidget *parent)
    : QWidget(parent), _color(color), _circular(circular),
      _focus(letterPortraitFocus(authorName.isEmpty() ? portrait : authorName))
{
    setFixedSize(size, size);
    // Only a portrait inside the documents folder is read; network ones are
    // not fetched here, and the tile stands in for them.
    const LetterPortraitSource source =
        letterPortraitSource(portrait.isEmpty() ? std::nullopt : std::optional<QString>(portrait));
    // A file that can't be read or decoded leaves a null image, so showsPortrait() is false and
    // the tile is drawn.
    if (source.kind == LetterPortraitSource::Kind::file)
        _portrait = QImage(source.location);
}

void LetterAuthorAvatar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The widget is a fixed square, so half its width makes the clip a circle.
    const double radius = _circular ? width() / 2.0 : 12.0;
    QPainterPath clip;
    clip.addRoundedRect(rect(), radius, radius);
    painter.setClipPath(clip);
    if (showsPortrait()) {
        painter.drawImage(QPointF(0, 0), letterPortraitCover(_portrait, width(), _focus));
        return;
    }
    painter.fillRect(rect(), withAlpha(_color, 0.18));
    paintIcon(painter, rect(), QString(), QStringLiteral("assets/icons/letter.svg"), _color, width() * 0.46);
}

} // namespace lectorio
