#pragma once

// The reader's layout numbers, kept apart from any widget: where a target
// row lands, how wide the number column and the reading column are, and how
// far the chapter bar and the last verse keep clear of the bottom chrome.

namespace lectorio {

// A landed verse stands 30 % down the viewport.
inline constexpr double kReaderRevealAlignment = 0.3;
// The desktop reading column's share of the available width.
inline constexpr double kDesktopReadingColumnShare = 0.92;

// The offset that puts a row's top at the alignment of the viewport, within 0..maxOffset.
[[nodiscard]] double revealOffset(double rowTop, double viewportHeight, double maxOffset,
                                  double alignment = kReaderRevealAlignment);

// The width of the chapter's last verse number (size 11, weight 700) plus 14, within 28..60.
[[nodiscard]] double verseNumberColumnWidth(double lastNumberTextWidth);

// The row width: capped at 0.92 of the available width with the desktop shell.
[[nodiscard]] double readingColumnWidth(double available, bool desktopShell);

// 96 once the bottom bar was chosen attached to the screen edge, else 110.
[[nodiscard]] double bottomBarAllowance(bool hasChoice, bool attachedToEdge);

struct ChapterBarPlacement {
    bool desktopShell = false;
    bool foldsAcross = false;
    bool sidePanel = false;
    bool bottomBarHidden = false;
    bool readingMode = false;
    double dockInset = 0.0;
    double barAllowance = 110.0;
};

// The chapter bar's distance from the bottom, the first rule that holds.
[[nodiscard]] double chapterBarBottomOffset(const ChapterBarPlacement &placement);
// The bar follows the bottom bar (600 ms) unless the shell pins it (400 ms).
[[nodiscard]] bool chapterBarFollowsBottomBar(const ChapterBarPlacement &placement);

// The empty room under the last row: 56 + the bar allowance + the dock
// inset + an open sheet's share + the chronology rail.
[[nodiscard]] double trailingSpacerHeight(double barAllowance, double dockInset, double sheetAllowance,
                                          double railHeight);

} // namespace lectorio
