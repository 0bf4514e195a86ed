#pragma once

// The bars of a topic's letters per century: where each bar, value, axis
// label and the fourth-century guide go on a canvas, and their painting.

#include "features/topics/application/topic_century_buckets.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace lectorio {

struct TopicChartBar {
    QRectF rect;
    QColor color;
};

struct TopicChartValue {
    QString text;
    double centreX = 0;
    double top = 0;
};

struct TopicChartAxisLabel {
    QString text;
    double centreX = 0;
};

struct TopicChartGeometry {
    double baseY = 0;
    QList<TopicChartBar> bars;
    QList<TopicChartValue> values;
    QList<TopicChartAxisLabel> axisLabels;
    std::optional<double> guideX;
};

inline const QColor kTopicWordColor{0xD8, 0xA3, 0x3A};
inline const QColor kTopicDefinitionColor{0x2F, 0xA9, 0x8C};

// Empty without buckets or without a letter in any of them.
[[nodiscard]] TopicChartGeometry topicChartGeometry(const QList<CenturyBucket> &buckets, const QSizeF &size, bool split);

struct TopicChartColours {
    QColor axis;
    QColor axisLabel;
    QColor value;
};
void paintTopicChart(QPainter &painter, const TopicChartGeometry &geometry, const QSizeF &size,
                     const TopicChartColours &colours);

} // namespace lectorio
