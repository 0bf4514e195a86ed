/*
 * Paints a topic as a rounded pill whose text, border and usual fill derive from one colour,
 * looked up at each paint. The size is measured once, in the constructor.
 */
#include "features/onboarding/presentation/widgets/demo_topic_chip.h"

#include "features/onboarding/application/demo_topic_colors.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {

// Table colours carry their own alpha, which fromRgba keeps.
QColor demoTopicColour(const QString &topic)
{
    const std::optional<quint32> colour = demoTopicColor(topic);
    return colour ? QColor::fromRgba(*colour) : AppColors::textMuted();
}

DemoTopicChip::DemoTopicChip(QString topic, Look look, QWidget *parent)
    : QWidget(parent), _topic(std::move(topic)), _look(look)
{
    setObjectName(QStringLiteral("DemoTopicChip:") + _topic);
    // Needs _topic and _look, which are already initialised here.
    setFixedSize(sizeHint());
}

QColor DemoTopicChip::fill() const
{
    if (_look.darkUnderThemeGradient && AppColors::themeGradient())
        return withAlpha(Qt::black, 0.6);
    return withAlpha(demoTopicColour(_topic), 0.16);
}

QSize DemoTopicChip::sizeHint() const
{
    // Must stay the same font as in paintEvent, or the text would not fit its pill. An advance of
    // 41.3 gives 10 + 41.3 + 10 = 61.3, rounded up to 62.
    const QFont font = kitFont(_look.fontSize, 700);
    return {int(std::ceil(10 + kitTextAdvance(_topic, font) + 10)),
            int(std::ceil(4 + QFontMetricsF(font).height() + 4))};
}

void DemoTopicChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = demoTopicColour(_topic);
    // Half a pixel inwards, so that the 1 px border lies wholly inside the widget and is not cut
    // off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(pill, fill());
    painter.setPen(QPen(withAlpha(colour, 0.55), 1));
    painter.drawPath(pill);
    painter.setFont(kitFont(_look.fontSize, 700));
    painter.setPen(colour);
    painter.drawText(rect(), Qt::AlignCenter, _topic);
}

} // namespace lectorio
