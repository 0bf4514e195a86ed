#pragma once

// The fixed colours of the streak views: banked green and flame amber.

#include <QColor>

namespace lectorio {

[[nodiscard]] inline QColor devotionalGreen()
{
    return QColor::fromRgba(0xFF34C759);
}
[[nodiscard]] inline QColor devotionalAmber()
{
    return QColor::fromRgba(0xFFF5B642);
}
// Today's cell behind its coin.
constexpr double kDevotionalTodayTint = 0.18;

} // namespace lectorio
