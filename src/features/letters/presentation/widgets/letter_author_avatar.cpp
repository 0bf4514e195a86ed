#include "features/letters/presentation/widgets/letter_author_avatar.h"

#include "features/letters/application/letter_portrait_source.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

LetterAuthorAvatar::LetterAuthorAvatar(const QString &portrait, QColor color, int size, bool circular, QWidget *parent)
    : QWidget(parent), _color(color), _circular(circular)
{
    setFixedSize(size, size);
    // Only a portrait inside the documents folder is read; network ones are
    // not fetched here, and the tile stands in for them.
    const LetterPortraitSource source =
        letterPortraitSource(portrait.isEmpty() ? std::nullopt : std::optional<QString>(portrait));
    if (source.kind == LetterPortraitSource::Kind::file)
        _portrait = QImage(source.location);
}

void LetterAuthorAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double radius = _circular ? width() / 2.0 : 12.0;
    QPainterPath clip;
    clip.addRoundedRect(rect(), radius, radius);
    painter.setClipPath(clip);
    if (showsPortrait()) {
        const QImage cover = _portrait.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPointF((width() - cover.width()) / 2.0, (height() - cover.height()) / 2.0), cover);
        return;
    }
    painter.fillRect(rect(), withAlpha(_color, 0.18));
    paintIcon(painter, rect(), QString(), QStringLiteral("assets/icons/letter.svg"), _color, width() * 0.46);
}

} // namespace lectorio
