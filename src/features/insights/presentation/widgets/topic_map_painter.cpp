/*
 * Lays topics out on a circle and paints them with their edges and labels. The geometry is static
 * and computed afresh from the graph and size, so painting, hit testing and the placing of the
 * hint agree as long as they are given the same size. Painting goes over the edges first, noting
 * which nodes touch the focus, and then over the nodes, which lie on top of the line ends.
 */
#include "features/insights/presentation/widgets/topic_map_painter.h"

#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

constexpr double kTopicRingInset = 42;
constexpr double kTopicHitSlop = 10;
constexpr double kTopicLabelWidth = 84;

QColor topicMapAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// A node exactly in the middle has no outward direction; down is used, so its label goes below it
// and nothing is divided by zero.
QPointF topicMapUnit(const QPointF &from, const QPointF &to)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    return length == 0 ? QPointF(0, 1) : d / length;
}

} // namespace

QList<QPointF> TopicMapPainter::layout(const TopicGraph &graph, const QSizeF &size)
{
    QList<QPointF> centres;
    const int n = int(graph.nodes.size());
    const QPointF centre(size.width() / 2, size.height() / 2);
    // The inset leaves room outside the ring for nodes and labels: a 400 by 250 canvas gives a
    // ring radius of 125 - 42 = 83.
    const double ring = std::min(size.width(), size.height()) / 2 - kTopicRingInset;
    for (int i = 0; i < n; ++i) {
        // Starts at the top and goes clockwise, as y grows downwards: four nodes land at top,
        // right, bottom and left. An empty graph never reaches the division by n.
        const double angle = (-90.0 + i * 360.0 / n) * std::numbers::pi / 180.0;
        centres.push_back(centre + QPointF(std::cos(angle), std::sin(angle)) * ring);
    }
    return centres;
}

double TopicMapPainter::nodeRadius(const TopicGraph &graph, int node)
{
    double heaviest = 0;
    for (const TopicGraphNode &each : graph.nodes)
        heaviest = std::max(heaviest, each.weight);
    // With no positive weight there is nothing to scale by, so all nodes get the smallest radius.
    if (heaviest <= 0)
        return 6;
    // The square root softens the differences: a quarter of the heaviest weight gives 6 + 8 × 0.5
    // = 10, the heaviest itself 14. The index must be valid.
    return 6 + 8 * std::sqrt(graph.nodes[node].weight / heaviest);
}

std::optional<int> TopicMapPainter::nodeAt(const TopicGraph &graph, const QSizeF &size, const QPointF &point)
{
    const QList<QPointF> centres = layout(graph, size);
    for (int i = 0; i < centres.size(); ++i) {
        const QPointF d = point - centres[i];
        // A node answers up to 10 px beyond its rim. Where two such areas overlap, the lower index
        // wins, not the nearer node.
        if (std::hypot(d.x(), d.y()) <= nodeRadius(graph, i) + kTopicHitSlop)
            return i;
    }
    return std::nullopt;
}

QRectF TopicMapPainter::labelRect(const QPointF &centre, double radius, const QSizeF &canvas, const QSizeF &text)
{
    const QPointF u = topicMapUnit(QPointF(canvas.width() / 2, canvas.height() / 2), centre);
    // Points from the middle of the canvas out through the node, so labels lie outside the ring,
    // away from the edges.
    const QPointF anchor = centre + u * (radius + 6);
    // Beyond 0.3 to either side the text starts or ends at the anchor; between, it is centred on
    // it. The top node, with u at (0, -1), gets a centred label whose bottom is 6 px above its
    // rim.
    double left = u.x() > 0.3 ? anchor.x() : u.x() < -0.3 ? anchor.x() - text.width() : anchor.x() - text.width() / 2;
    left = std::clamp(left, 0.0, std::max(0.0, canvas.width() - text.width()));
    const double top = u.y() > 0.3 ? anchor.y() : u.y() < -0.3 ? anchor.y() - text.height() : anchor.y() - text.height() / 2;
    return {QPointF(left, top), text};
}

void TopicMapPainter::paint(QPainter &painter, const QSizeF &size) const
{
    if (_graph.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QPointF> centres = layout(_graph, size);
    int most = 0;
    for (const TopicGraphEdge &edge : _graph.edges)
        most = std::max(most, edge.shared);
    // Filled while the edges are drawn, so the node loop can tell the neighbours of the focus from
    // the nodes to dim.
    QList<bool> joined(_graph.nodes.size(), false);
    for (const TopicGraphEdge &edge : _graph.edges) {
        const bool touches = _focus && (edge.a == *_focus || edge.b == *_focus);
        if (touches)
            joined[edge.a == *_focus ? edge.b : edge.a] = true;
        // Without a focus all edges look alike; with one, its own edges stand out and the others
        // fade almost away.
        const QColor colour = !_focus ? topicMapAlpha(AppColors::primary(), 0.32)
                              : touches ? topicMapAlpha(AppColors::accent(), 0.9)
                                        : topicMapAlpha(AppColors::primary(), 0.06);
        // Widths run from 0.8 to 4 by share of the strongest edge, so half of it gives 2.4. The
        // double factor comes first, which keeps the division from being done in integers.
        const double width = most == 0 ? 0.8 : 0.8 + 3.2 * edge.shared / most;
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centres[edge.a], centres[edge.b]);
    }
    const QFont regular = kitFont(10.5, 500);
    const QFont bold = kitFont(10.5, 700);
    for (int i = 0; i < _graph.nodes.size(); ++i) {
        const double r = nodeRadius(_graph, i);
        // An empty optional never equals an index, so no node counts as focused or dimmed without
        // a focus.
        const bool focused = _focus == i;
        const bool dimmed = _focus && !focused && !joined[i];
        painter.setPen(Qt::NoPen);
        if (focused) {
            painter.setBrush(topicMapAlpha(AppColors::accent(), 0.18));
            painter.drawEllipse(centres[i], r + 5, r + 5);
        }
        painter.setBrush(focused ? AppColors::accent() : AppColors::surface());
        painter.drawEllipse(centres[i], r, r);
        const QColor ring = focused ? AppColors::accent() : AppColors::primary();
        painter.setPen(QPen(dimmed ? topicMapAlpha(ring, 0.3) : ring, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centres[i], r, r);
        const QFont &font = focused ? bold : regular;
        const QFontMetricsF metrics(font);
        // Shortened before measuring, so labelRect aligns the text that is really drawn, in the
        // bold or regular font of this node.
        const QString label = metrics.elidedText(_graph.nodes[i].label, Qt::ElideRight, kTopicLabelWidth);
        const QSizeF text(metrics.horizontalAdvance(label), metrics.height());
        painter.setFont(font);
        painter.setPen(dimmed ? topicMapAlpha(AppColors::text(), 0.4) : AppColors::text());
        painter.drawText(labelRect(centres[i], r, size, text), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

} // namespace lectorio
