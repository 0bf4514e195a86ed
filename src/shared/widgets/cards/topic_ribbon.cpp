/*
 * Paints the topics as one bar of equal parts with rounded ends. The constructor fixes the height
 * for good and takes an empty list as nothing to show; sizeHint and paintEvent follow the same
 * rule. Painting takes its colours from segmentColours, so what that method reports is what is
 * drawn.
 */
#include "shared/widgets/cards/topic_ribbon.h"

#include "shared/widgets/cards/study_card_charts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {

TopicRibbon::TopicRibbon(QList<Topic> topics, double height, QWidget *parent)
    : QWidget(parent), _topics(std::move(topics)), _height(height)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (_topics.isEmpty()) {
        setFixedHeight(0);
        // Hidden explicitly, so that a layout gives it neither room nor spacing.
        hide();
    } else {
        setFixedHeight(int(std::ceil(_height)));
    }
}

QColor TopicRibbon::_topicColor(const QString &text) { return studyHex(text); }

QList<QColor> TopicRibbon::segmentColours() const
{
    QList<QColor> colours;
    for (const Topic &topic : _topics)
        colours.append(withAlpha(_topicColor(topic.color), 0.85));
    return colours;
}

QSize TopicRibbon::sizeHint() const { return _topics.isEmpty() ? QSize(0, 0) : QSize(120, int(std::ceil(_height))); }

void TopicRibbon::paintEvent(QPaintEvent *)
{
    if (_topics.isEmpty())
        return;
    SmoothPainter painter(this);
    const QRectF bar(0, 0, width(), _height);
    QPainterPath ends;
    ends.addRoundedRect(bar, _height / 2, _height / 2);
    painter.setClipPath(ends);
    const QList<QColor> colours = segmentColours();
    // The empty case has returned above, so the divisor is at least 1.
    const double segment = bar.width() / double(colours.size());
    for (qsizetype i = 0; i < colours.size(); ++i) {
        // Both edges are rounded from the same multiples, so neighbours share an edge: three
        // topics in a width of 100 meet at 33 and 67.
        const double left = std::round(segment * double(i));
        const double right = std::round(segment * double(i + 1));
        painter.fillRect(QRectF(left, 0, right - left, _height), colours[i]);
    }
}

} // namespace lectorio
