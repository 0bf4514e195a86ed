#pragma once

// The drawing of how a topic connects: the Topic and Definition hubs on the
// left, the four kinds of material on the right, where each goes for a width,
// and the links with their staggered pulses for an animation value.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <chrono>
#include <optional>

class QPainter;

namespace lectorio {

inline constexpr double kTopicGraphHeight = 330;
inline constexpr std::chrono::milliseconds kTopicGraphCycle{3400};
inline constexpr double kTopicGraphCentreRadius = 28;
inline constexpr double kTopicGraphOuterRadius = 23;
inline constexpr double kTopicGraphChipWidth = 100;
inline constexpr double kTopicGraphLabelGap = 5;

struct TopicConnectionNode {
    QString label;
    QString icon;
    QColor colour;
    QPointF position;
};

struct TopicGraphLayout {
    std::array<TopicConnectionNode, 2> centres; // Topic, then Definition
    std::array<TopicConnectionNode, 4> outer;   // Bible, Letters, Sermon Insight, Hymns
};

// The hubs stay at x 78 whatever the width; the outer nodes sit 92 from the right edge.
[[nodiscard]] TopicGraphLayout topicGraphLayout(double width, const QColor &primary);

// The circle of a node's chip; its label starts kTopicGraphLabelGap below it.
[[nodiscard]] QRectF topicGraphChipCircle(const TopicConnectionNode &node, bool isCenter);

struct TopicGraphRing {
    double radius = 0;
    double alpha = 0;
};

struct TopicGraphPulse {
    double progress = 0; // 0 at the hub, 1 at the node
    QPointF position;
    double strength = 0; // the glow's and core's alpha
    std::optional<TopicGraphRing> ring; // around the node, in the last fifth of the travel
};

// The pulse of link k (0..7, hub by hub, node by node) at animation value t.
[[nodiscard]] TopicGraphPulse topicGraphPulse(QPointF from, QPointF to, int link, double t);

class TopicGraphPainter final {
public:
    double t = 0;
    std::array<QPointF, 2> centres;
    std::array<TopicConnectionNode, 4> outer;

    void paint(QPainter &painter, const QSizeF &size) const;
    [[nodiscard]] bool shouldRepaint(const TopicGraphPainter &old) const { return old.t != t; }
};

} // namespace lectorio
