/*
 * Paints the strip in one pass from values fixed at construction: "Level N" is measured and drawn
 * first at the right, then the title and the chapter range share what is left. A blank title
 * counts as none, both in the painting and in the accessible name.
 */
#include "features/paths/presentation/widgets/trivia_level_header.h"

#include "features/paths/application/trivia_levels.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QPainter>

namespace lectorio {

TriviaLevelHeader::TriviaLevelHeader(QList<int> chapters, int level, std::optional<QString> title, QColor panel,
                                     bool current, QWidget *parent)
    : QWidget(parent), _chapters(std::move(chapters)), _level(level), _title(std::move(title)), _panel(std::move(panel)),
      _current(current)
{
    setFixedHeight(kHeight);
    setAccessibleName(titleText() + QStringLiteral(", Level %1").arg(level));
}

QString TriviaLevelHeader::titleText() const
{
    const QString range = triviaLevelRange(_chapters);
    if (_title && !_title->trimmed().isEmpty())
        return _title->trimmed() + QStringLiteral(" · ") + range;
    return range;
}

QColor TriviaLevelHeader::stripColour() const
{
    // The current level is a little over half green, mixed with 45 % of the panel; other levels
    // darken the panel by 30 %.
    return _current ? lerpColor(QColor::fromRgba(kPathsDoneGreen), _panel, 0.45) : lerpColor(_panel, Qt::black, 0.30);
}

void TriviaLevelHeader::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.fillRect(rect(), stripColour());
    const QRectF inner = QRectF(rect()).adjusted(20, 0, -20, 0);
    const QString level = QStringLiteral("Level %1").arg(_level);
    const QFont levelFont = kitFont(13.5, QFont::DemiBold);
    const double levelWidth = QFontMetricsF(levelFont).horizontalAdvance(level);
    painter.setPen(Qt::white);
    painter.setFont(levelFont);
    painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, level);
    // The level text is never shortened; the rest gives way to it, with a 12 px gap. An inner
    // width of 360 and a level text of 50 leave 298.
    double room = inner.width() - levelWidth - 12;
    const QString range = triviaLevelRange(_chapters);
    const bool titled = _title && !_title->trimmed().isEmpty();
    const QFont titleFont = kitFont(15, QFont::Bold);
    QString head = titled ? _title->trimmed() : range;
    head = QFontMetricsF(titleFont).elidedText(head, Qt::ElideRight, room);
    painter.setFont(titleFont);
    painter.drawText(QRectF(inner.left(), inner.top(), room, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, head);
    if (!titled)
        return;
    // The range gets only what the title left over, so a long title squeezes out the range first.
    room -= QFontMetricsF(titleFont).horizontalAdvance(head);
    const QFont rangeFont = kitFont(13, QFont::Medium);
    const QString tail = QFontMetricsF(rangeFont).elidedText(QStringLiteral(" · ") + range, Qt::ElideRight, room);
    painter.setFont(rangeFont);
    painter.setPen(withAlpha(Qt::white, 0.75));
    // This left edge is where the title ends: with inner edges at 20 and 380 and a title of 120,
    // room is 178 and 380 − 50 − 12 − 178 = 140.
    painter.drawText(QRectF(inner.right() - levelWidth - 12 - room, inner.top(), room, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, tail);
}

} // namespace lectorio
