#pragma once

// Paints the circular topic network on a square of side S: curved links in
// the primary colour weighted by their counts, then the nodes with their
// labels on a circle of 0.35 × S around the square's centre.

#include "features/analytics/application/topic_network.h"

#include <QSet>
#include <QWidget>

#include <functional>

class QPainter;

namespace lectorio {

// The quadratic curve's control point: the chord's midpoint moved sideways by 0.05 × S.
[[nodiscard]] QPointF networkLinkControlPoint(QPointF from, QPointF to, double side);
// Where a node's label is centred.
[[nodiscard]] QPointF networkLabelCentre(double angle, double side);

void paintTopicNetwork(QPainter &painter, double side, const QList<CircularNode> &nodes,
                       const QList<TopicCooccurrence> &links, const QSet<QString> &selectedIds);

// The drawing: a square of the given side that reports the node under a press.
class TopicNetworkCanvas final : public QWidget {
    Q_OBJECT
public:
    // The drawing is a square as wide as its column, up to maxSide.
    TopicNetworkCanvas(double maxSide, std::function<void(const QString &topicId)> onNodePressed,
                       QWidget *parent = nullptr);

    void setNetwork(QList<CircularNode> nodes, QList<TopicCooccurrence> links, QSet<QString> selectedIds);
    [[nodiscard]] double side() const;
    [[nodiscard]] const QList<CircularNode> &nodes() const { return _nodes; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::function<void(const QString &)> _onNodePressed;
    QList<CircularNode> _nodes;
    QList<TopicCooccurrence> _links;
    QSet<QString> _selected;
    double _maxSide;
};

} // namespace lectorio
