#pragma once

// The reader's rules for the surfaces it hangs around the text: the
// concordance trail docked at the left, the chronology rail's height, the
// meanwhile sheet's height and where a dated passage is opened.

#include <QString>

namespace lectorio {

struct Pericope;

inline constexpr double kTrailDockMinWidth = 860.0;
inline constexpr double kTrailPanelWidth = 340.0;
inline constexpr double kChronologyRailHeight = 51.0;

// The trail docks beside the column only in the desktop shell and with room for both.
[[nodiscard]] bool trailDocks(bool trailActive, bool desktopShell, double areaWidth);

// 51 with the rail turned on, the chronology loaded and the book dated; else none reserved.
[[nodiscard]] double chronologyRailHeight(bool railOn, bool indexLoaded, bool bookDated);

// Up to 8 px below the reader's ceiling, between half and 88 % of the screen.
[[nodiscard]] double meanwhileSheetHeight(double screenHeight, double ceiling);

// The reader at the passage's first verse in a translation.
[[nodiscard]] QString chronologyTargetLocation(const Pericope &pericope, const QString &translationId);

} // namespace lectorio
