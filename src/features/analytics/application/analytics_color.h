#pragma once

// Colour texts of topics and reference types as ARGB values, for every
// analytics chart.

#include <QStringView>
#include <QtGlobal>

namespace lectorio {

// What a text that is not "#" and six or eight hexadecimal digits shows.
inline constexpr quint32 kAnalyticsFallbackArgb = 0xFF7D9BF0;

// "#RRGGBB" → 0xFFRRGGBB; "#AARRGGBB" keeps its own alpha (the "#" becomes
// "0xFF" and the four lowest bytes count).
[[nodiscard]] quint32 analyticsColorArgb(QStringView text);
// The same colour at alpha 0x33 (20 %), as "#" read as "0x33" gives it.
[[nodiscard]] quint32 analyticsTintArgb(QStringView text);

} // namespace lectorio
