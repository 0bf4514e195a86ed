#pragma once

// What the pointer is over on the desktop topic map, and the tooltip that
// follows it: a light box beside the pointer, moved in place on every move
// and transparent for the mouse, so the cloud under it keeps every gesture.

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QObject>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace lectorio {

class KitText;

struct TopicsMapHover {
    const TopicCloudNode *node = nullptr;
    QPointF position; // in the stage
};

// The one thing a pointer move changes.
class TopicsMapHoverHolder final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<TopicsMapHover> &value() const { return _value; }
    void set(std::optional<TopicsMapHover> hover);

Q_SIGNALS:
    void changed();

private:
    std::optional<TopicsMapHover> _value;
};

class TopicsMapTooltip final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 250;

    // Lives over the stage (its parent) and follows the holder.
    TopicsMapTooltip(TopicCloudPtr cloud, TopicsMapHoverHolder &hover, QWidget *stage);

    void setCloud(TopicCloudPtr cloud);
    void setSelected(const TopicCloudNode *selected);

    [[nodiscard]] QStringList lines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    TopicCloudPtr _cloud;
    TopicsMapHoverHolder &_hover;
    const TopicCloudNode *_selected = nullptr;
    const TopicCloudNode *_shown = nullptr;
    QPointF _placedFor{-1, -1};
    KitText *_name;
    KitText *_counts;
    KitText *_relation;
};

} // namespace lectorio
