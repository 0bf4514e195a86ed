/*
 * Paints a topic's name in a capsule whose border and fill are two strengths of one tone.
 */
#include "features/hymns/presentation/widgets/hymn_topic_pill.h"

#include "features/hymns/application/hymn_topics.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

QFont topicPillFont() { return kitFont(12, 600); }

} // namespace

HymnTopicPill::HymnTopicPill(Topic topic, QWidget *parent) : QWidget(parent), _topic(std::move(topic))
{
    setObjectName(QStringLiteral("HymnTopicPill"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor HymnTopicPill::colour() const
{
    const std::optional<quint32> argb = parseHymnTopicHex(_topic.color);
    // A colour that can't be parsed falls back to the primary colour.
    return argb ? QColor::fromRgba(*argb) : AppColors::primary();
}

QSize HymnTopicPill::sizeHint() const
{
    const QFontMetricsF metrics(topicPillFont());
    // Measured in the font that paintEvent() uses, with 12 px on each side. Rounding up keeps the
    // last letter whole: a name 50.2 wide gives 51 + 24 = 75.
    return {int(std::ceil(metrics.horizontalAdvance(_topic.name))) + 24, 28};
}

void HymnTopicPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor tone = colour();
    // Half a pixel inwards, so the 1 px border isn't cut at the widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(tone, 0.4), 1));
    painter.setBrush(withAlpha(tone, 0.14));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(AppColors::text());
    painter.setFont(topicPillFont());
    painter.drawText(rect(), Qt::AlignCenter, _topic.name);
}

} // namespace lectorio
