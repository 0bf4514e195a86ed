#pragma once

// The topic map's geometry and drawing: nodes on a ring from the top,
// clockwise, sized by weight; edges as wide as the verses they share.

#include "features/insights/application/topic_graph.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace lectorio {

class TopicMapPainter final {
public:
    TopicMapPainter(const TopicGraph &graph, std::optional<int> focus) : _graph(graph), _focus(focus) {}

    void paint(QPainter &painter, const QSizeF &size) const;

    [[nodiscard]] static QList<QPointF> layout(const TopicGraph &graph, const QSizeF &size);
    [[nodiscard]] static double nodeRadius(const TopicGraph &graph, int node);
    // The first node whose centre lies within its radius plus 10 of the point.
    [[nodiscard]] static std::optional<int> nodeAt(const TopicGraph &graph, const QSizeF &size, const QPointF &point);
    // Where the label of a node starts, given its text's size.
    [[nodiscard]] static QRectF labelRect(const QPointF &centre, double radius, const QSizeF &canvas, const QSizeF &text);

private:
    const TopicGraph &_graph;
    std::optional<int> _focus;
};

} // namespace lectorio
