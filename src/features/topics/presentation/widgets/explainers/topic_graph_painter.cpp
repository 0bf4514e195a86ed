/*
 * Computes where the nodes go and draws the links between them, with a pulse travelling along
 * each. The layout depends on width alone, while a pulse depends on its link's index and the
 * animation value, so the same inputs give the same frame. The painter does no layout: its centres
 * and outer nodes have to be filled in before paint() runs.
 */
#include "features/topics/presentation/widgets/explainers/topic_graph_painter.h"

#include "shared/widgets/effects/blurred_shape.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <numbers>

namespace lectorio {
namespace {

constexpr double kTopicGraphHubX = 78;
constexpr double kTopicGraphOuterFromRight = 92;
// Two hubs times four outer nodes; it spaces the pulses evenly over the cycle, so it has to change
// with the node counts.
constexpr int kTopicGraphLinks = 8;
constexpr double kTopicGraphPeakStrength = 0.9;
constexpr double kTopicGraphRingFrom = 0.8;

double topicGraphY(double fraction) { return fraction * kTopicGraphHeight; }

} // namespace

TopicGraphLayout topicGraphLayout(double width, const QColor &primary)
{
    const double outerX = width - kTopicGraphOuterFromRight;
    return {
        .centres = {{
            {QStringLiteral("Topic"), QStringLiteral("sell"), primary, {kTopicGraphHubX, topicGraphY(0.33)}},
            {QStringLiteral("Definition"), QStringLiteral("notes"), QColor(0x2F, 0xA9, 0x8C),
             {kTopicGraphHubX, topicGraphY(0.73)}},
        }},
        .outer = {{
            {QStringLiteral("Bible"), QStringLiteral("menu_book"), QColor(0x2E, 0x6B, 0xD6), {outerX, topicGraphY(0.13)}},
            {QStringLiteral("Letters"), QStringLiteral("mail_outline"), QColor(0x8A, 0x63, 0xC4),
             {outerX, topicGraphY(0.37)}},
            {QStringLiteral("Sermon Insight"), QStringLiteral("edit_note_outlined"), QColor(0xC9, 0x8A, 0x1B),
             {outerX, topicGraphY(0.61)}},
            {QStringLiteral("Hymns"), QStringLiteral("music_note"), QColor(0xCE, 0x3B, 0x53), {outerX, topicGraphY(0.85)}},
        }},
    };
}

QRectF topicGraphChipCircle(const TopicConnectionNode &node, bool isCenter)
{
    const double radius = isCenter ? kTopicGraphCentreRadius : kTopicGraphOuterRadius;
    return {node.position.x() - radius, node.position.y() - radius, 2 * radius, 2 * radius};
}

TopicGraphPulse topicGraphPulse(QPointF from, QPointF to, int link, double t)
{
    TopicGraphPulse pulse;
    // Each link starts an eighth of a cycle after the one before, wrapping at 1: link 6 at t 0.5
    // gives 0.75 + 0.5 = 1.25, so 0.25. t 0 and t 1 give the same progress, which makes the loop
    // seamless.
    pulse.progress = std::fmod(double(link) / kTopicGraphLinks + t, 1.0);
    pulse.position = from + (to - from) * pulse.progress;
    // Zero at both ends and 0.9 halfway, so the jump from node back to hub is not seen.
    pulse.strength = kTopicGraphPeakStrength * std::sin(pulse.progress * std::numbers::pi);
    if (pulse.progress > kTopicGraphRingFrom) {
        // Rescales the last fifth to 0..1: progress 0.9 gives q 0.5, a ring of radius 30 and alpha
        // 0.3. The ring fades out just as the progress wraps.
        const double q = (pulse.progress - kTopicGraphRingFrom) / (1 - kTopicGraphRingFrom);
        pulse.ring = TopicGraphRing{.radius = kTopicGraphOuterRadius + 14 * q, .alpha = 0.6 * (1 - q)};
    }
    return pulse;
}

void TopicGraphPainter::paint(QPainter &painter, const QSizeF &size) const
{
    Q_UNUSED(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    int link = 0;
    for (const QPointF &centre : centres) {
        for (const TopicConnectionNode &node : outer) {
            painter.setPen(QPen(withAlpha(node.colour, 0.28), 2));
            painter.drawLine(centre, node.position);
            // The index runs on across hubs, so the two pulses heading for one node are four
            // links, half a cycle, apart.
            const TopicGraphPulse pulse = topicGraphPulse(centre, node.position, link++, t);
            painter.setOpacity(pulse.strength);
            QPainterPath glow;
            glow.addEllipse(pulse.position, 5, 5);
            paintBlurredPath(painter, glow, node.colour, 4);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawEllipse(pulse.position, 2.4, 2.4);
            // Back to full before the ring, which carries its own alpha, and before the next
            // link's line.
            painter.setOpacity(1);
            if (pulse.ring) {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(withAlpha(node.colour, pulse.ring->alpha), 2));
                painter.drawEllipse(node.position, pulse.ring->radius, pulse.ring->radius);
            }
        }
    }
    painter.restore();
}

} // namespace lectorio
