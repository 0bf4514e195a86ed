#pragma once

// The rounded fill every bubble of the conversation stands on.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace lectorio {

inline constexpr double kAiChatBubbleRadius = 14;

inline void paintAiChatBubble(QPainter &painter, const QRectF &box, const QColor &fill)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, kAiChatBubbleRadius, kAiChatBubbleRadius);
}

} // namespace lectorio
