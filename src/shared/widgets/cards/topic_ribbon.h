#pragma once

// A thin bar of equal coloured segments, one per topic, in display order.

#include "models/study/topic.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class TopicRibbon final : public QWidget {
    Q_OBJECT
public:
    TopicRibbon(QList<Topic> topics, double height, QWidget *parent = nullptr);

    // "#RRGGBB" opaque, else the digits as ARGB; not hexadecimal: #7F8C8D.
    [[nodiscard]] static QColor _topicColor(const QString &text);
    // Each segment's colour as drawn (the topic's colour at 0.85).
    [[nodiscard]] QList<QColor> segmentColours() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Topic> _topics;
    double _height;
};

} // namespace lectorio
