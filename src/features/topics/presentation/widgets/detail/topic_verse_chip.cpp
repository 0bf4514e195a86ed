/*
 * Sizes and paints one verse as a pill, with an optional count after the citation. sizeHint() and
 * paintEvent() each measure the same label and count with the same fonts and paddings; a change to
 * one alone would clip the text or leave it off centre, since the fixed size policy holds the chip
 * to its hint.
 */
#include "features/topics/presentation/widgets/detail/topic_verse_chip.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kTopicChipPadX = 12;
constexpr double kTopicChipPadY = 7;
constexpr double kTopicChipCitedGap = 5;

QFont topicChipFont() { return kitFont(12.5, 600); }
QFont topicChipCitedFont() { return kitFont(11, 700); }

} // namespace

TopicVerseChip::TopicVerseChip(TopicVerseRef ref, QColor color, bool muted, bool showCited, std::function<void()> onTap,
                               QWidget *parent)
    : TapSurface(std::move(onTap), parent), _ref(std::move(ref)), _color(color), _muted(muted), _showCited(showCited)
{
    setObjectName(QStringLiteral("TopicVerseChip:") + label());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, label(), true);
}

QString TopicVerseChip::citedText() const
{
    // A count of zero or less is hidden too, and as sizeHint() asks this method as well, no room
    // is kept for it.
    if (!_showCited || _ref.authorCount <= 0)
        return {};
    return QStringLiteral("\u00b7") + QString::number(_ref.authorCount);
}

QSize TopicVerseChip::sizeHint() const
{
    const QFontMetricsF metrics(topicChipFont());
    double width = 2 * kTopicChipPadX + metrics.horizontalAdvance(label());
    if (const QString cited = citedText(); !cited.isEmpty())
        width += kTopicChipCitedGap + QFontMetricsF(topicChipCitedFont()).horizontalAdvance(cited);
    // Rounds up so that no fraction of a pixel is cut: a label of 80.4 and a count of 12.2 give 24
    // + 80.4 + 5 + 12.2 = 121.6, so 122.
    return {int(std::ceil(width)), int(std::ceil(metrics.height() + 2 * kTopicChipPadY))};
}

void TopicVerseChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double pressed = isPressed() ? 0.06 : 0;
    // A muted chip ignores _color altogether. Pressing only deepens the fill, for a coloured chip
    // from 0.12 to 0.18.
    if (_muted)
        paintPill(painter, rect(), withAlpha(AppColors::text(), 0.05 + pressed), AppColors::border());
    else
        paintPill(painter, rect(), withAlpha(_color, 0.12 + pressed), withAlpha(_color, 0.5));
    painter.setFont(topicChipFont());
    painter.setPen(_muted ? AppColors::textSecondary() : AppColors::text());
    const double labelWidth = QFontMetricsF(topicChipFont()).horizontalAdvance(label());
    // The extra pixel gives the text slack against rounding.
    painter.drawText(QRectF(kTopicChipPadX, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label());
    if (const QString cited = citedText(); !cited.isEmpty()) {
        painter.setFont(topicChipCitedFont());
        painter.setPen(AppColors::primary());
        painter.drawText(QRectF(kTopicChipPadX + labelWidth + kTopicChipCitedGap, 0, width(), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, cited);
    }
}

} // namespace lectorio
