#pragma once

// A topic a hymn is tagged with: a capsule in the topic's colour.

#include "models/study/topic.h"

#include <QWidget>

namespace lectorio {

class HymnTopicPill final : public QWidget {
    Q_OBJECT
public:
    explicit HymnTopicPill(Topic topic, QWidget *parent = nullptr);

    [[nodiscard]] const Topic &topic() const { return _topic; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QColor colour() const;

    Topic _topic;
};

} // namespace lectorio
