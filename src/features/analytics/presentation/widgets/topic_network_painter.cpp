/*
 * Draws the links first and the nodes over them, so the discs cover the ends of the curves. Nodes
 * arrive with their positions already worked out; the side is used here for the bend of the links
 * and the ring of labels. The positions must therefore belong to the same side as the canvas
 * reports. The canvas keeps what setNetwork() gave it, and a press is looked up in the same node
 * list that was painted.
 */
#include "features/analytics/presentation/widgets/topic_network_painter.h"

#include "features/analytics/application/analytics_color.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kNodeRadius = 18;
// One and a half times the normal radius.
constexpr double kSelectedNodeRadius = 27;
constexpr double kLabelRing = 0.35;
constexpr double kBend = 0.05;

QFont networkLabelFont(bool selected)
{
    // A fixed pixel size: the labels do not follow the user's text size.
    QFont font = kitFont(11, selected ? 700 : 600);
    return font;
}

} // namespace

// Moves the midpoint along the chord's normal, (-dy, dx) / length. From (0, 0) to (100, 0) with a
// side of 400 the point is (50, 20), and the curve itself bulges half as far, by 10. Swapping the
// ends bends it the other way.
QPointF networkLinkControlPoint(QPointF from, QPointF to, double side)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    const QPointF mid = (from + to) / 2;
    // Two ends on the same point have no normal; returning here avoids dividing by zero.
    if (length <= 0)
        return mid;
    return {mid.x() - dy / length * kBend * side, mid.y() + dx / length * kBend * side};
}

// With a side of 400, angle 0 gives (340, 200). As y grows downwards, an angle of -90° gives the
// top, (200, 60).
QPointF networkLabelCentre(double angle, double side)
{
    return {side / 2 + kLabelRing * side * std::cos(angle), side / 2 + kLabelRing * side * std::sin(angle)};
}

void paintTopicNetwork(QPainter &painter, double side, const QList<CircularNode> &nodes,
                       const QList<TopicCooccurrence> &links, const QSet<QString> &selectedIds)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Starts at 1, so the maximum passed on for width and opacity is not zero even if every count
    // is.
    int maxCount = 1;
    for (const TopicCooccurrence &link : links)
        maxCount = std::max(maxCount, link.count);
    // Links name their ends by topic id. An id without a node yields the default point (0, 0), so
    // pass links whose two topics are both in nodes.
    QHash<QString, QPointF> centres;
    for (const CircularNode &node : nodes)
        centres.insert(node.topicId, QPointF(node.x, node.y));
    // drawPath() fills a path with the current brush, even an open one; without this the bend of a
    // link would be filled.
    painter.setBrush(Qt::NoBrush);
    for (const TopicCooccurrence &link : links) {
        const QPointF from = centres.value(link.first);
        const QPointF to = centres.value(link.second);
        QPainterPath path(from);
        path.quadTo(networkLinkControlPoint(from, to, side), to);
        QPen pen(withAlpha(AppColors::primary(), networkLinkOpacity(link.count, maxCount)),
                 networkLinkWidth(link.count, maxCount));
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawPath(path);
    }
    for (const CircularNode &node : nodes) {
        const bool selected = selectedIds.contains(node.topicId);
        const double radius = selected ? kSelectedNodeRadius : kNodeRadius;
        painter.setBrush(QColor::fromRgba(analyticsColorArgb(node.topic.color)));
        painter.setPen(selected ? QPen(AppColors::text(), 3) : QPen(AppColors::background(), 2));
        painter.drawEllipse(QPointF(node.x, node.y), radius, radius);
        const QFont font = networkLabelFont(selected);
        const QFontMetricsF metrics(font);
        const QSizeF size(metrics.horizontalAdvance(node.topic.name), metrics.height());
        // The label follows the node's angle and not its x and y, so it stays on its ring when the
        // disc grows.
        const QPointF centre = networkLabelCentre(node.angle, side);
        painter.setFont(font);
        painter.setPen(AppColors::text());
        painter.drawText(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size),
                         Qt::AlignCenter | Qt::TextSingleLine, node.topic.name);
    }
}

TopicNetworkCanvas::TopicNetworkCanvas(double maxSide, std::function<void(const QString &)> onNodePressed,
                                       QWidget *parent)
    : QWidget(parent), _onNodePressed(std::move(onNodePressed)), _maxSide(maxSide)
{
    setObjectName(QStringLiteral("TopicNetworkCanvas"));
    setLayoutDirection(Qt::LeftToRight);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TopicNetworkCanvas::setNetwork(QList<CircularNode> nodes, QList<TopicCooccurrence> links, QSet<QString> selectedIds)
{
    _nodes = std::move(nodes);
    _links = std::move(links);
    _selected = std::move(selectedIds);
    update();
}

// The same limits as in heightForWidth(), which keeps the drawing square: with a maximum of 500, a
// width of 320 gives 320 and 900 gives 500. _maxSide must be at least 1, since std::clamp needs
// ordered bounds.
double TopicNetworkCanvas::side() const { return std::clamp<double>(width(), 1, _maxSide); }

int TopicNetworkCanvas::heightForWidth(int width) const { return int(std::clamp<double>(width, 1, _maxSide)); }

QSize TopicNetworkCanvas::sizeHint() const
{
    const int side = int(std::floor(_maxSide));
    return {side, side};
}

void TopicNetworkCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTopicNetwork(painter, side(), _nodes, _links, _selected);
}

// Takes the press in widget coordinates, the ones the nodes are painted in. The event is not
// ignored, so other buttons and presses between nodes do not travel on to the parent.
void TopicNetworkCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // nodeAt() returns the id by value, so it stays valid if the callback replaces the nodes
    // through setNetwork().
    if (const std::optional<QString> id = nodeAt(_nodes, event->position()); id && _onNodePressed)
        _onNodePressed(*id);
}

} // namespace lectorio
